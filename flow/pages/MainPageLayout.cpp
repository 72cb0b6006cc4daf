// The main page's bindings to its layout (content/ui/MainPage.json): a top bar (settings, coins,
// level, cash pool and wallet), two columns of entries under it (challenges on the left, shop and
// speed on the right) and the boosters at the bottom, above the banner; and the parts made in
// code, the tutorial's guide and the extra-bottle button's animator.
#include "board/GuideController.h"
#include "flow/pages/HudLayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/pages/MainPage.h"
#include "flow/pages/MainPageButtonAnimator.h"
#include "flow/pages/PageLayout.h"

void MainPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("LevelTitle", textLevel);
    layout.Bind("CoinText", textCoin);
    layout.Bind("UndoTimes", textUndoTimes);
    layout.Bind("CashPoolText", textCashPool);
    layout.Bind("ChallengeState", textChallengeState);
    layout.Bind("NormalChallengeState", textNormalChallengeState);
    layout.Bind("ChallengeTimeClock", textChallengeTimeClock);
    layout.Bind("ChallengeSteps", textChallengeSteps);
    layout.Bind("ChallengeLockState", textChallengeLockState);
    layout.Bind("NormalChallengeLockState", textNormalChallengeLockState);
    layout.Bind("ExtraBottleCount", textExtraBottle);
    layout.Bind("SpeedUpLockState", textSpeedUpLockState);
    layout.Bind("SpeedUpText", textSpeedUp);
    layout.Bind("ResetButton", btnReset);
    layout.Bind("UndoButton", btnUndo);
    layout.Bind("ExtraBottleButton", btnExtraBottle);
    layout.Bind("MoreGameButton", btnMoreGame);
    layout.Bind("SettingButton", btnSetting);
    layout.Bind("ShopButton", btnShop);
    layout.Bind("RedEnvelopeButton", btnRedEnvelope);
    layout.Bind("SkipLevelButton", btnSkipLevel);
    layout.Bind("SpeedUpButton", btnSpeedUp);
    layout.Bind("ChallengeButton", btnChallenge);
    layout.Bind("ExitChallengeButton", btnExitChallenge);
    layout.Bind("NormalChallengeButton", btnNormalChallenge);
    layout.Bind("TestNextLevelButton", testNextLevelBtn);
    layout.Bind("SpeedUpButton", speedUpImage);
    layout.Bind("RedPoint", RedPoint);
    layout.Bind("UndoVideoTips", adUndoTips);
    layout.Bind("LevelTitle", levelTitle);
    layout.Bind("ChallengeTitle", challengeTitle);
}

UIBasePage* MainPage::Template(engine::GameObject* parent) {
    MainPage* page = PageLayout::Build<MainPage>(parent);
    engine::GameObject* root = page->gameObject();
    page->btnExtraBottle->gameObject()->AddComponent<MainPageButtonAnimator>();
    root->AddComponent<HudLayer>();  // readable labels on short, wide windows
    // The tutorial draws over the board, under the page's own widgets' level.
    GuideController* guide = GuideController::Template(root);
    guide->transform()->SetAsFirstSibling();
    root->SetActive(true);
    // The board asks the guide for hints through its singleton; let it find the page's guide
    // while the page is up (a closed page's objects are not found).
    GuideController::Instance();
    return page;
}
