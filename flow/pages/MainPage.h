#pragma once
// The heads-up display over the board while a level is in play: level number, coins, cash pool,
// the boosters (reset, undo, extra bottle, skip, double speed), the shop, settings, wallet and
// challenge entries, and the exit of a challenge level. It unlocks its buttons by main level
// index, runs the countdown of a time-limited challenge, shows the step count of a step-limited
// one, and asks for the in-level adverts. The page holds the widgets and the entries; the top
// bar's counters, the booster bar and the challenge view are its parts (MainPageCounters,
// MainPageBoosters, MainPageChallengeHud).
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"
#include "flow/pages/MainPageBoosters.h"
#include "flow/pages/MainPageChallengeHud.h"
#include "flow/pages/MainPageCounters.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine
class MainPageButtonAnimator;

class MainPage : public UIBasePage {
public:
    // Unlock thresholds: a button is available once the main level index is above its value.
    static constexpr int kExtraBottleFromLevel = 2;  // at this index and above
    static constexpr int kBannerAboveLevel = 1;
    static constexpr int kChallengeAboveLevel = 3;
    static constexpr int kSpeedAboveLevel = 5;
    static constexpr int kSkipAboveLevel = 6;
    static constexpr int kNormalChallengeAboveLevel = 8;
    static constexpr int kInLevelAdvertAboveLevel = 8;
    static constexpr int kResetAdvertAboveLevel = 1;
    static constexpr int kSkipsPerDay = 5;
    static constexpr int kMaxBottlesOnBoard = 14;
    static constexpr float kButtonRefreshSeconds = 5.0f;
    static constexpr float kAdvertDelaySeconds = 1.0f;

    // Set on the scene object (by the template) ---------------------------------------------------
    engine::Text* textLevel = nullptr;
    engine::Text* textCoin = nullptr;
    engine::Text* textUndoTimes = nullptr;
    engine::Text* textCashPool = nullptr;
    engine::Text* textChallengeState = nullptr;
    engine::Text* textNormalChallengeState = nullptr;
    engine::Text* textChallengeTimeClock = nullptr;
    engine::Text* textChallengeSteps = nullptr;
    engine::Text* textChallengeLockState = nullptr;
    engine::Text* textNormalChallengeLockState = nullptr;
    engine::Text* textExtraBottle = nullptr;
    engine::Text* textSpeedUpLockState = nullptr;
    engine::Text* textSpeedUp = nullptr;

    engine::Button* btnReset = nullptr;
    engine::Button* btnUndo = nullptr;
    engine::Button* btnExtraBottle = nullptr;
    engine::Button* btnMoreGame = nullptr;
    engine::Button* btnSetting = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnRedEnvelope = nullptr;
    engine::Button* btnSkipLevel = nullptr;
    engine::Button* btnSpeedUp = nullptr;
    engine::Button* btnChallenge = nullptr;
    engine::Button* btnExitChallenge = nullptr;
    engine::Button* btnNormalChallenge = nullptr;
    engine::Button* testNextLevelBtn = nullptr;

    engine::Image* speedUpImage = nullptr;
    engine::GameObject* RedPoint = nullptr;    // dot on the challenge button: a sign-in reward waits
    engine::GameObject* adUndoTips = nullptr;  // video mark on the undo button
    engine::GameObject* levelTitle = nullptr;
    engine::GameObject* challengeTitle = nullptr;

    // Found at creation -------------------------------------------------------------------------
    MainPageButtonAnimator* btnExtraBottleAnimator = nullptr;
    // First child of challengeTitle; shared so that the board's step check can update it.
    static inline engine::Text* textChallengeStepsCount = nullptr;
    // First child of btnSpeedUp.
    static inline engine::Text* timeText = nullptr;

    // Own state -----------------------------------------------------------------------------------
    float ChallengeTimeClock = 0;  // seconds left of a time-limited level, before the retry bonus
    float updateTimer = 0;         // seconds since the last refresh of the booster buttons
    engine::TweenPtr redPointAnim;
    engine::TweenPtr noStepsAnim;  // the extra-bottle button's pulse at a dead end

    // The shown steps left: the level's steps plus the retry bonus minus the moves made.
    static void UpdateChallengeSteps() { MainPageChallengeHud::UpdateSteps(); }
    static std::string CashPoolText(double cash) { return MainPageCounters::CashPoolText(cash); }

    // Listeners.
    void UpdateLevel(int levelCount) { counters_.ShowLevel(levelCount); }
    void UpdateCoin(int coinCount) { counters_.ShowCoins(coinCount); }
    void UpdateCashPool(double cash) { counters_.ShowCashPool(cash); }
    void ExtraUpdateBottleBtn(bool canUse);
    void ClearPage(bool entered);
    void NoStepsAnim(bool /*noSteps*/) { boosters_.StartNoStepsPulse(); }

    // Button refreshes.
    void UpdateExtraBottleBtn() { boosters_.UpdateExtraBottleBtn(); }
    void UpdateUndoBtn() { boosters_.UpdateUndoBtn(); }
    void SpaceBoosterRow() { boosters_.SpaceRow(); }

    // Entry buttons (the boosters' are MainPageBoosters').
    void OnShop();
    void OnSetting();
    void OnRedEnvelope();
    void OnChallenge();
    void OnNormalChallenge();
    void OnExitChallenge();
    void OnMoreGame();
    void TestNextLevel();
    // A developer control for a scene that binds it: counts a video and finishes the level.
    void OnTestClick();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;

    static constexpr const char* kLayout = "MainPage";
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);
    static void ResetStatics() {
        textChallengeStepsCount = nullptr;
        timeText = nullptr;
        newNormalChallengeEnteredIndex = 0;
    }
    // The level at which the first normal challenge page was last opened on its unlock.
    static inline int newNormalChallengeEnteredIndex = 0;

    // Runs action after `seconds` of game time, unless the page's pending calls are dropped (as
    // they are when it opens again).
    void After(float seconds, void (*action)());

private:
    void ShowEntries(int levelIndex);
    void OpenNormalChallengeOnUnlock();

    EventConnection challengeSubscription_;
    MainPageCounters counters_{*this};
    MainPageBoosters boosters_{*this};
    MainPageChallengeHud challengeHud_{*this};
};
