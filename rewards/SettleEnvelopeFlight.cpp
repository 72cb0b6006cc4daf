#include "rewards/SettleEnvelopeFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/services/AudioController.h"
#include "flow/services/CameraController.h"
#include "flow/services/MoneyRounding.h"
#include "rewards/SettlePage.h"

namespace {

constexpr float kPop = 0.2f;     // seconds an envelope takes to appear where it starts
constexpr float kLanded = 0.6f;  // its scale as it reaches the badge

// Where the world origin shows on screen: the envelopes start from there, the middle of the
// board. Without a camera, the middle of the given rectangle.
engine::Vec3 WorldOriginOnScreen(engine::RectTransform* fallback) {
    engine::Camera* cam = CameraController::MainCamera();
    if (!cam) cam = engine::Camera::main();
    if (cam) {
        engine::Vec3 p = cam->WorldToScreenPoint({0, 0, 0});
        return {p.x, p.y, 0};
    }
    if (!fallback) return {0, 0, 0};
    auto corners = fallback->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
}

}  // namespace

void SettleEnvelopeFlight::Start(double amount) {
    if (page_.aMask) page_.aMask->SetActive(true);
    if (!GameController::Pages().getRedEnvelope) {
        if (page_.aMask) page_.aMask->SetActive(false);
        if (page_.lightOutLine) page_.lightOutLine->gameObject()->SetActive(false);
        return;
    }
    const engine::Vec3 origin = WorldOriginOnScreen(engine::AsRect(page_.transform()));
    for (engine::GameObject* envelope : page_.flyRedEnvelopes) {
        if (!envelope) continue;
        envelope->SetActive(true);
        envelope->transform()->setPosition(origin);
        // Out of sight until its own flight starts: a waiting envelope would sit on the bar and
        // the video button.
        envelope->transform()->setLocalScale({0, 0, 0});
    }
    if (page_.lightOutLine) page_.lightOutLine->gameObject()->SetActive(true);

    // The envelope is in the record already (its grant saved it); the pool shown counts up to it.
    page_.EarnCashCount = amount > 0 ? amount : 0;
    page_.UpdateCashPool(0);
    page_.StartRoutine(Fly());

    if (page_.lightOutLine) {
        if (glowFade_) glowFade_->Kill();
        engine::Image* glow = page_.lightOutLine;
        glowFade_ = engine::Tweens::To([glow] { return glow->color.a; }, [glow](float a) { glow->color.a = a; }, 0.0f, 0.3f)
                        ->SetDelay(0.9f)
                        ->SetLoops(5)
                        ->SetUpdate(true);
    }
    GameController::Pages().getRedEnvelope = false;
}

engine::Routine SettleEnvelopeFlight::Fly() {
    co_await engine::WaitForSeconds(1.0f);
    if (!page_.redEnvelopeField) co_return;
    const engine::Vec3 target = page_.redEnvelopeField->localPosition();
    for (std::size_t k = 0; k < page_.flyRedEnvelopes.size(); ++k) {
        engine::GameObject* envelope = page_.flyRedEnvelopes[k];
        if (!envelope) continue;
        // Pops up where it starts, then shrinks a little toward the pool's badge as it flies.
        const float start = page_.delaytime * static_cast<float>(k);
        flights_.push_back(engine::DOScale(envelope->transform(), 1.0f, kPop)->SetEase(engine::Ease::OutBack)->SetDelay(start));
        flights_.push_back(engine::DOScale(envelope->transform(), kLanded, std::max(0.05f, page_.duration - kPop))
                               ->SetEase(engine::Ease::InQuad)
                               ->SetDelay(start + kPop));
        flights_.push_back(engine::DOLocalMove(envelope->transform(), target, page_.duration)
                               ->SetEase(engine::Ease::InOutQuad)
                               ->SetDelay(page_.delaytime * static_cast<float>(k))
                               ->OnComplete([this, k] { Arrived(k); }));
    }
}

void SettleEnvelopeFlight::Arrived(std::size_t k) {
    std::vector<engine::GameObject*>& envelopes = page_.flyRedEnvelopes;
    if (k < envelopes.size() && envelopes[k]) envelopes[k]->SetActive(false);
    page_.StartRoutine(RollCoin());
    engine::GameObject* last = envelopes.empty() ? nullptr : envelopes.back();
    if (!last || !page_.redEnvelopeField) return;
    const engine::Vec3 d = last->transform()->localPosition() - page_.redEnvelopeField->localPosition();
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f) {
        AudioController::PlaySound("Withdrawal");
        if (page_.aMask) page_.aMask->SetActive(false);
    }
}

engine::Routine SettleEnvelopeFlight::RollCoin() {
    // One step a frame, a twentieth of the amount in whole hundredths; the last step shows the
    // rest. A step that rounds to nothing shows the whole rest at once. Only the text moves: the
    // cash was credited when the envelope was granted, so a roll cut short loses nothing.
    const double step = Rewards::RoundToDecimals(std::max(0.0f, static_cast<float>(page_.EarnCashCount) / 20.0f), 2);
    while (page_.EarnCashCount > 0) {
        co_await engine::EndOfFrame();
        if (!(page_.EarnCashCount > 0)) break;
        if (step > 0 && page_.EarnCashCount > step) page_.EarnCashCount -= step;
        else page_.EarnCashCount = 0;
        page_.UpdateCashPool(0);
    }
}

void SettleEnvelopeFlight::Stop() {
    for (auto& flight : flights_)
        if (flight) flight->Kill();
    flights_.clear();
    page_.EarnCashCount = 0;
    HideEnvelopes();
}

void SettleEnvelopeFlight::HideEnvelopes() {
    // A flight cut short leaves its envelope where it was; the next visit must not show it.
    for (engine::GameObject* envelope : page_.flyRedEnvelopes)
        if (envelope) envelope->SetActive(false);
}

void SettleEnvelopeFlight::RestoreGlow() {
    if (glowFade_) glowFade_->Kill();
    if (!page_.lightOutLine) return;
    engine::Image* glow = page_.lightOutLine;
    glowFade_ = engine::Tweens::To([glow] { return glow->color.a; }, [glow](float a) { glow->color.a = a; }, 1.0f, 0.1f)
                    ->SetUpdate(true);
}

void SettleEnvelopeFlight::Kill() {
    if (glowFade_) glowFade_->Kill();
}
