#pragma once
// The page after a won main level (page id Settle). Moving on pays the level's coins and starts
// the next level; an envelope taken on the red envelope page, or the page's own video reward,
// flies into the cash pool and is credited step by step; a progress bar shows how far the
// counted videos have come toward the current withdrawal tier, and its video button turns into
// a withdraw button once the tier is reached. It also shows the level-end interstitial and, after
// the level with index 5, the rating page. The bar and the flight are its parts
// (SettleWithdrawalBar, SettleEnvelopeFlight).
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"
#include "flow/core/Event.h"
#include "rewards/SettleEnvelopeFlight.h"
#include "rewards/SettleWithdrawalBar.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
namespace ui {
class Layout;
}
}  // namespace engine

class SettlePage : public UIBasePage {
public:
    // Set on the scene object (by the template) ----------------------------------------------------
    engine::Button* nextLevelBtn = nullptr;
    engine::Button* accelerateBtn = nullptr;  // the video button; the withdraw button at 100 %
    engine::Text* accelerateText = nullptr;
    engine::Button* withdrawBtn = nullptr;
    engine::Text* rmbText = nullptr;          // amount of the current tier
    engine::Slider* slider = nullptr;
    engine::Text* sliderText = nullptr;
    engine::Text* coinAmountText = nullptr;
    engine::Text* cashPoolText = nullptr;
    std::vector<engine::GameObject*> flyRedEnvelopes;
    engine::Transform* redEnvelopeField = nullptr;  // where the envelopes fly to (local position)
    float duration = 1;       // flight of one envelope, seconds
    float lightduration = 1;  // the closing scale-down, seconds
    float delaytime = 1;      // between consecutive envelopes, seconds
    engine::Image* lightOutLine = nullptr;
    engine::GameObject* accelerateArror = nullptr;
    engine::GameObject* aMask = nullptr;
    engine::GameObject* accelerateVideoIcon = nullptr;  // the camera on the video button

    // Run-time state ----------------------------------------------------------------------------------
    double EarnCashCount = 0;   // envelope cash (already in the record) the flight has still to show
    float currentProgress = 0;  // seconds of slider animation
    float startSliderValue = 0;
    float timeCount = 1;        // tweened only to time the open sequence
    float sliderDuration = 3;   // seconds for the full range

    // Hooks -------------------------------------------------------------------------------------------
    void Awake() override;
    void OnOpen() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons -----------------------------------------------------------------------------------------
    void NextLevel();
    void OnAccelerateClick();
    void OnWithdrawClick();
    void OpenWalletPage();
    void PlayRedEnvelopeAD();

    // The handler of "OnRedEnvelopeInSettleUpdate".
    void UpdateRedEnvelopeData(double temp);
    void RefreshSlider() { bar_.Refresh(); }
    // Shows the pool: the record's, less what a flight has still to count up.
    void UpdateCashPool(double cash);
    void UpdateFlyEnvelope(double temp) { flight_.Start(temp); }
    void ProgressBar() { bar_.Advance(); }
    void Close();
    // Broadcasts "OnWalletUpdate" for the wallet page.
    void CalculateNowWalletContent();

    bool IsOpenAnimationDone() const;
    // One action at a time: at a reached tier the big button withdraws, without the video's
    // camera, and the small withdraw button steps aside; the arrow points only at a button
    // that can be pressed.
    void ShowButtonFace(bool withdraw);
    void PointArrow();

    static constexpr const char* kLayout = "SettlePage";
    static constexpr std::size_t kFlyingEnvelopes = 3;  // FlyRedEnvelope0 .. 2 in the layout
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    EventConnection envelopeSubscription_;
    EventConnection cashSubscription_;
    // A video asked for on this visit whose reward has not come yet.
    bool videoAsked_ = false;
    engine::Routine ShowAD();
    void StopTimedSequences();
    void SetAlpha(float alpha);

    engine::CanvasGroup* canvasGroup_ = nullptr;
    // What opens and closes by scale: the panel, not the backdrop around it.
    engine::Transform* panel_ = nullptr;
    engine::Transform* ScaledPart() const;
    engine::SequencePtr openSequence_;
    engine::TweenPtr closeTween_;
    bool closing_ = false;
    SettleWithdrawalBar bar_{*this};
    SettleEnvelopeFlight flight_{*this};
};
