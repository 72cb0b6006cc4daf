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
#include "pagekit/PageLayout.h"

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
    auto* hud = root->AddComponent<HudLayer>();  // readable labels on short, wide windows
    // The tutorial draws over the board, under the page's own widgets' level.
    GuideController* guide = GuideController::Template(root);
    guide->transform()->SetAsFirstSibling();
    // The lines under the title fit between the button columns of a wide window; on a narrow one
    // they hang below the columns, one under the other (a pulsing hint at its largest).
    struct Line {
        engine::Text* text;
        engine::Vec2 narrow;
        float width;
    };
    for (const Line& line : {Line{page->textChallengeSteps, {0, -380}, 640}, Line{guide->guideText, {0, -420}, 468},
                             Line{guide->normalChallengeGudie, {0, -462}, 468}, Line{guide->firstLevelGuide, {0, -50}, 468}})
        if (line.text) hud->PlaceWhenNarrow(line.text->rectTransform(), line.narrow, line.width);
    root->SetActive(true);
    // The board asks the guide for hints through its singleton; let it find the page's guide
    // while the page is up (a closed page's objects are not found).
    GuideController::Instance();
    return page;
}
