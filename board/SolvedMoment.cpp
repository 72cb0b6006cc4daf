#include "board/SolvedMoment.h"

#include "board/BottleController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kStagger = 0.04f;  // seconds between the hops of two neighbours
constexpr float kRise = 0.14f, kFall = 0.18f;
constexpr float kHopScale = 1.12f;
}  // namespace

void PlayBoardSolvedMoment(const std::vector<BottleController*>& bottles) {
    float delay = 0;
    for (BottleController* bottle : bottles) {
        if (!bottle || !bottle->gameObject()->activeInHierarchy()) continue;
        engine::Transform* t = bottle->transform();
        // The extra bottle's own pulse would fight the hop; it has done its job on a solved board.
        if (bottle->extraBottleAnim) bottle->extraBottleAnim->Kill();
        t->setLocalScale({1, 1, 1});
        auto seq = engine::Tweens::Sequence();
        seq->AppendInterval(delay);
        seq->Append(engine::DOScale(t, kHopScale, kRise)->SetEase(engine::Ease::OutQuad));
        seq->Append(engine::DOScale(t, 1.0f, kFall)->SetEase(engine::Ease::InOutQuad));
        seq->SetTarget(t);
        delay += kStagger;
    }
}
