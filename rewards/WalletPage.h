#pragma once
// The wallet (page id Wallet): the withdrawal tiers with the player's progress toward each, the
// cash pool, and a withdrawal request for a tier whose counted videos are complete. Every other
// condition is the withdrawal server's to decide; its answer becomes a floating message, and
// after any answer but a payout the page takes the player's figures and history from the server
// again. It listens to "OnWalletUpdate" from start-up (also while closed), which is how the
// settle page's tier index moves on.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"
#include "flow/core/Event.h"
#include "pagekit/PageMotion.h"
#include "platform/ServiceCallbacks.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
namespace engine::ui {
class Layout;
}
class WalletContentField;

class WalletPage : public UIBasePage {
public:
    static constexpr const char* kLayout = "WalletPage";
    // How far the message line floats up, in canvas units.
    static constexpr float kInfoRise = 60;

    // Bound from the layout ----------------------------------------------------------------------------
    engine::Button* closeBtn = nullptr;
    engine::Text* cashPoolText = nullptr;
    engine::Text* infoText = nullptr;            // the message line
    engine::Transform* infoTransform = nullptr;  // the object that carries it
    engine::Button* recordText = nullptr;        // opens the records page
    engine::Button* ruleText = nullptr;          // opens the rules page
    std::function<WalletContentField*(engine::GameObject* parent)> walletContentField;  // row template
    engine::GameObject* contentFieldFather = nullptr;
    engine::ScrollRect* myScrollRect = nullptr;

    // Run-time state ----------------------------------------------------------------------------------
    std::vector<WalletContentField*> walletContentFields;
    float scrollPos = 1;        // restored on close and after the advert; 1 = top
    bool isNowSlider = false;   // the current tier's row was drawn in this pass
    bool hasInitialized = false;

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    // The handler of "OnWalletUpdate": builds the rows on its first call, then redraws them.
    void RefreshWalletContentField();
    // The handler of row index's withdraw button.
    void OnSelectContentField(int index);
    // Re-reads the withdrawal history and marks the withdrawn tiers from it.
    void RefreshContentFromService();
    void RecordPageOpen();
    void RulePageOpen();
    void Close();
    // Shows the message line and floats it up and back.
    void InfoTextMove();

    // The message for the server's answer to a withdrawal of tier index: by ec, and by status
    // when ec is 0.
    static std::string WithdrawMessage(const Quorlen::Tools::WithdrawStatus& status, int index);

    // Binds the page's widgets (also on a layout read only, at start-up, where they stay empty).
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    void OnWithdrawAnswer(int index, bool success, const std::optional<Quorlen::Tools::WithdrawStatus>& status);
    void OnWithdrawn(int index);
    void Resync();
    void BuildRows();
    void SetMessage(const std::string& text);
    void ScrollTo(float position);
    engine::Routine ShowAdvert();
    // This page while it is still the wallet the page manager knows (answers may come late).
    static WalletPage* Live(const WalletPage* page);

    EventConnection walletSubscription_;
    PageMotion motion_;
    std::vector<engine::TweenPtr> infoMoves_;
};
