#pragma once
// The seven-day challenge board (page id Challenge): one slot per login day with its reward,
// the start button for the day's challenge level, and the cash pool. After a won challenge level
// it plays the envelope flight into the pool and credits the claimed amount step by step.
#include <array>
#include <vector>

#include "pagekit/PageMotion.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
namespace ui {
class Layout;
}
}  // namespace engine
class ButtonClick;
class ChallengePageContentField;

class ChallengePage : public UIBasePage {
public:
    static constexpr const char* kLayout = "ChallengePage";
    static constexpr std::size_t kSlots = 7;
    static constexpr std::size_t kFlyingEnvelopes = 3;  // FlyRedEnvelope0 .. 2 in the layout

    // Set on the scene object (by the template) -------------------------------------------------
    engine::Button* clickBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    std::vector<ChallengePageContentField*> contentFields;
    engine::Text* cashPoolText = nullptr;
    std::vector<engine::GameObject*> flyRedEnvelopes;
    engine::Image* lightOutLine = nullptr;
    engine::GameObject* aMask = nullptr;
    engine::Transform* redEnvelopeField = nullptr;
    float duration = 1;
    float delaytime = 1;
    ButtonClick* _clickBtnScript = nullptr;

    double EarnCashCount = 0;  // envelope cash (in the record since the win) the flight has still to show

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void OnClick();
    void Close();
    void SetContentFieldData();
    void CheckContentField();
    void InitRedEnvelope();
    void RedEnvelopeAnim();
    void UpdateCashPool(double cash);
    void UpdateFlyEnvelope(double temp);
    // The start button can be pressed now.
    bool CanStart() const;

    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    // Widgets of one slot, bound before the slot's component exists.
    struct SlotWidgets {
        engine::GameObject* root = nullptr;
        engine::Text* indexText = nullptr;
        engine::Text* rewardText = nullptr;
        engine::Image* undoImage = nullptr;
        engine::Image* bottleImage = nullptr;
        engine::Image* availableImage = nullptr;
        engine::Image* redEnvelopeImage = nullptr;
        engine::Button* btnGet = nullptr;
        engine::Image* check = nullptr;
    };
    std::array<SlotWidgets, kSlots> slots_{};

    engine::Routine ShowFlyEnvelope();
    engine::Routine RollCoin();
    void OnEnvelopeArrived(std::size_t k);
    void StopFlight();
    void KillFlightTweens();

    PageMotion motion_;
    engine::TweenPtr glowFade_;
    std::vector<engine::TweenPtr> flights_;
};
