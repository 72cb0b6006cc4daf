#pragma once
// The red envelope offered after a level (page id RedEnvelope). It draws and shows an amount and
// lets the player take it (by a rewarded video, or free for the fixed 3.88 envelope of the very
// first level and of the first normal-challenge reward) or skip it. A video's envelope is credited
// and saved the moment the video pays; the fixed envelope was paid with the win. When it closes it
// opens the settle page and hands it the amount through "OnRedEnvelopeInSettleUpdate", whose
// flight shows an envelope marked as taken arrive.
#include "economy/LevelRewards.h"
#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"
#include "pagekit/PageMotion.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
namespace ui {
class Layout;
}
}  // namespace engine

class RedEnvelopePage : public UIBasePage {
public:
    static constexpr double kFixedEnvelope = Economy::kFixedEnvelope;

    // Set on the scene object (by the template) ----------------------------------------------------
    engine::Text* rmbText = nullptr;
    engine::Button* getRewardBtn = nullptr;  // take
    engine::Button* nextLevelBtn = nullptr;  // skip
    engine::Transform* redEnvelopeRect = nullptr;
    engine::GameObject* redMaskImage = nullptr;  // shown only for the fixed envelope
    engine::GameObject* aMask = nullptr;         // blocks touches while shown

    // Run-time state ----------------------------------------------------------------------------------
    double redEnvelopeCash = 0;  // the amount on offer
    int rewardResult = 0;        // 1 once a video reward was granted for this envelope

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void GetReward();
    void NextLevel();
    void Close();

    // The first normal-challenge reward is passing through (its envelope is fixed and free).
    static bool FixedEnvelopeCondition();
    bool IsOpenAnimationDone() const;

    static constexpr const char* kLayout = "RedEnvelopePage";
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    // A video asked for on this visit whose reward has not come yet.
    bool videoAsked_ = false;
    void HideParts();

    engine::RectTransform* rect_ = nullptr;
    PageMotion motion_;
    engine::SequencePtr openSequence_;
    engine::TweenPtr rewardBtn_;
};
