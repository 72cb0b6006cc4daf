#pragma once
// After a won challenge level (page id ChallengeLevelSettle): the day's reward item and red
// envelope, which the win already paid and saved once; a rewarded video doubles them (items that
// are counts only; a skin or a background is granted once) and saves the bonus at once. Closing
// returns to the board page, which flies the envelope into the pool shown, and restarts the main
// level the player left.
#include "pagekit/PageMotion.h"
#include "economy/ChallengeGrants.h"
#include "flow/UIBasePage.h"
#include "puzzle/ContentEntries.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine
class ButtonClick;

class ChallengeLevelSettlePage : public UIBasePage {
public:
    static constexpr const char* kLayout = "ChallengeLevelSettlePage";

    engine::Button* rewardBtn = nullptr;        // double by video
    engine::Button* normalBtn = nullptr;        // claim once
    engine::Button* normalMiddleBtn = nullptr;  // claim once, for skins and backgrounds
    engine::Button* returnBtn = nullptr;
    engine::Image* undoImage = nullptr;
    engine::Image* bottleImage = nullptr;
    engine::Image* skinImage = nullptr;
    engine::Image* skinBackgroundImage = nullptr;
    engine::Text* rewardText = nullptr;
    engine::Text* rewardAmountText = nullptr;
    engine::Text* cashText = nullptr;
    int doubleReward = 2;
    ChallengeRewardData _rewardData;
    ButtonClick* _rewardBtnScript = nullptr;

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void RewardBtnClick();
    void NormalBtnClick();
    void Close();
    void AddCashPool(int multiple);
    void AddRewardItem(int multiple);
    // Puts a skin or background that the win granted on show.
    void ShowGrantedItem();
    void NextNormalLevel();
    void ShowText();
    void HideText();

    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    // The video's reward; acts only while this visit's claim is still open.
    void OnVideoWatched();

    PageMotion motion_;
    Economy::ChallengeGrant grant_;  // what this visit's win paid
    bool claimed_ = false;  // one claim per visit: a second press or a late video pays nothing
};
