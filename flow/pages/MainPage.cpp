#include "flow/pages/MainPage.h"

#include "board/GuideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPageEvents.h"
#include "flow/core/StaticReset.h"
#include "flow/services/AudioController.h"
#include "flow/services/GameDefine.h"
#include "flow/services/Loc.h"
#include "platform/AdsManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
void SetInteractable(engine::Button* button, bool on) {
    if (button) button->setInteractable(on);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
int Level() { return GameController::CurLevelIndex(); }
bool ChallengePageOpen() { return GameController::Pages().isChallengePageOpen; }

}  // namespace

// Creation -----------------------------------------------------------------------------------------

void MainPage::Awake() {
    counters_.Listen();
    boosters_.Wire();
    challengeSubscription_ = Events::OnEnterChallengeLevel.Listen(this, &MainPage::ClearPage);

    struct Wiring {
        engine::Button* button;
        void (MainPage::*handler)();
    };
    for (const Wiring& w : {Wiring{btnMoreGame, &MainPage::OnMoreGame}, Wiring{btnSetting, &MainPage::OnSetting},
                            Wiring{btnShop, &MainPage::OnShop}, Wiring{btnRedEnvelope, &MainPage::OnRedEnvelope},
                            Wiring{btnChallenge, &MainPage::OnChallenge},
                            Wiring{btnExitChallenge, &MainPage::OnExitChallenge},
                            Wiring{btnNormalChallenge, &MainPage::OnNormalChallenge},
                            Wiring{testNextLevelBtn, &MainPage::TestNextLevel}})
        if (w.button) w.button->onClick.AddListener(this, w.handler);

    if (challengeTitle && challengeTitle->transform()->childCount() > 0)
        textChallengeStepsCount = challengeTitle->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    if (btnSpeedUp && btnSpeedUp->transform()->childCount() > 0)
        timeText = btnSpeedUp->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();

    if (RedPoint)
        redPointAnim = engine::DOScale(RedPoint->transform(), 1.2f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo)->SetAmbient();
}

// OnOpen does not touch this button, so hiding it once is enough.
void MainPage::Start() { Show(btnMoreGame, false); }

void MainPage::OnDestroy() {
    counters_.Release();
    boosters_.Release();
    challengeSubscription_.Disconnect();
    engine::Tweens::Kill(this);
    if (redPointAnim) redPointAnim->Kill();
    if (noStepsAnim) noStepsAnim->Kill();
    // The shared texts are this page's children.
    if (textChallengeStepsCount && challengeTitle &&
        textChallengeStepsCount->transform()->IsChildOf(challengeTitle->transform()))
        textChallengeStepsCount = nullptr;
    if (timeText && btnSpeedUp && timeText->transform()->IsChildOf(btnSpeedUp->transform())) timeText = nullptr;
}

// Listeners ----------------------------------------------------------------------------------------

void MainPage::ExtraUpdateBottleBtn(bool canUse) { SetInteractable(btnExtraBottle, canUse); }

// Only the title goes here; the remaining challenge view is set up by OnOpen, which also brings
// the title back for a normal level.
void MainPage::ClearPage(bool /*entered*/) { Show(levelTitle, false); }

// Opening and closing --------------------------------------------------------------------------

void MainPage::OnOpen() {
    const int level = Level();
    const bool inChallenge = GameController::InChallenge();
    RecordData& record = RecordManager::RecordData();

    // The first level's tutorial, hand and line, belongs to that level only.
    if (level != 0)
        if (GuideController* guide = GuideController::Instance()) {
            Show(guide->hand1, false);
            if (guide->firstLevelGuide) Show(guide->firstLevelGuide->gameObject(), false);
        }

    Show(textChallengeSteps, false);
    Show(textChallengeStepsCount, false);

    if (inChallenge) {
        GameController::setRetrySteps(0);
        GameController::setRetryTime(0);
    }
    Show(levelTitle, !inChallenge);

    boosters_.ResetForOpen();
    Show(btnChallenge, true);
    Show(btnSpeedUp, true);
    Show(btnNormalChallenge, true);
    Show(btnExitChallenge, false);
    SetText(textSpeedUp, Loc::Get(record.SpeedUpScale == 1 ? "Speed1" : "Speed2"));

    counters_.ShowRecord();
    boosters_.UpdateExtraBottleBtn();
    boosters_.UpdateUndoBtn();

    if (level > kBannerAboveLevel) AdsManager::ShowBanner("Level_Start", Quorlen::Tools::BannerPos::Bottom);

    // An interstitial still pending from the last opening is dropped.
    engine::Tweens::Kill(this);
    if (level > kInLevelAdvertAboveLevel && !inChallenge && !ChallengePageOpen())
        After(kAdvertDelaySeconds, [] { AdsManager::ShowInterstitial("In_Level"); });

    boosters_.ApplySpeed(level);
    ShowEntries(level);
    boosters_.ShowSkipAndReset(level, inChallenge);
    // The developer's shortcut is for debug builds of the content only.
    const ::GameDefine* tuning = GameController::GameDefineAsset();
    Show(testNextLevelBtn, tuning && tuning->Debug);

    challengeHud_.ResetTimeUp();
    if (inChallenge) challengeHud_.SetUp();

    OpenNormalChallengeOnUnlock();
    RecordManager::Save();

    boosters_.ShowExtraBottleFor(inChallenge);
    boosters_.SpaceRow();

    if (GameController::levelKind() == LevelKind::NormalChallenge)
        if (GuideController* guide = GuideController::Instance()) guide->BottleTapGuideDisplay();
}

void MainPage::ShowEntries(int level) {
    const RecordData& record = RecordManager::RecordData();
    const bool challengeOpen = level > kChallengeAboveLevel;
    Show(textChallengeLockState, !challengeOpen);
    Show(textChallengeState, challengeOpen);
    SetText(challengeOpen ? textChallengeState : textChallengeLockState,
            Loc::Get(challengeOpen ? "idt_ChallengeLevel" : "idt_UnLockLevel"));
    SetInteractable(btnChallenge, challengeOpen);
    // The dot marks a waiting sign-in reward; a locked button has none to offer.
    Show(RedPoint, challengeOpen && record.GETRewardTimes < record.loginDayNum);

    const bool normalOpen = level > kNormalChallengeAboveLevel;
    Show(textNormalChallengeLockState, !normalOpen);
    Show(textNormalChallengeState, normalOpen);
    SetText(normalOpen ? textNormalChallengeState : textNormalChallengeLockState,
            Loc::Get(normalOpen ? "idt_NormalChallenge" : "idt_NCUnLockLevel"));
    SetInteractable(btnNormalChallenge, normalOpen);
}

void MainPage::OpenNormalChallengeOnUnlock() {
    const int level = Level();
    if (newNormalChallengeEnteredIndex == level) return;
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db) return;
    const std::vector<int>& unlocks = db->normalChallengeUnlockLevel;
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
        if (unlocks[i] != level + 1) continue;
        GameController::setCurNormalChallengeLevelIndex(static_cast<int>(i));
        newNormalChallengeEnteredIndex = level;
        UIController::Open(UIPageId::FirstNormalChallenge);
    }
}

void MainPage::OnClose() {
    boosters_.ResetForClose();
    Show(textChallengeTimeClock, false);
}

// Takes a plain function pointer, so a lambda passed here can't capture the page. Targeting the
// tween at this is what lets Kill(this) drop it.
void MainPage::After(float seconds, void (*action)()) {
    engine::Tweens::DelayedCall(seconds, action)->SetTarget(this);
}

// Every frame ----------------------------------------------------------------------------------

void MainPage::Update() {
    if (!GameController::LevelData()) return;
    const float dt = engine::Time::deltaTime();
    boosters_.Tick(dt);
    challengeHud_.Tick(dt);
}

// Entry buttons ----------------------------------------------------------------------------------

void MainPage::OnShop() {
    AudioController::PlaySound("Open");
    UIController::Open(UIPageId::Shop);
}

void MainPage::OnSetting() {
    AudioController::PlaySound("Click");
    UIController::Open(UIPageId::Info);
}

void MainPage::OnRedEnvelope() {
    AudioController::PlaySound("Click");
    UIController::Open(UIPageId::Wallet);
}

void MainPage::OnChallenge() {
    GameController::Pages().isChallengePageOpen = true;
    AudioController::PlaySound("Click");
    UIController::Open(UIPageId::Challenge);
}

void MainPage::OnNormalChallenge() {
    AudioController::PlaySound("Click");
    UIController::Open(UIPageId::NormalChallenge);
}

void MainPage::OnExitChallenge() {
    AudioController::PlaySound("Click");
    // The level is not left here; the click only opens the page for it.
    UIController::Open(UIPageId::ChallengeLevelExit);
}

void MainPage::OnMoreGame() { AudioController::PlaySound("Click"); }

// Advances like a skip, but with no video and without using up one of the day's skips.
void MainPage::TestNextLevel() { GameController::NextLevel(true); }

void MainPage::OnTestClick() {
    RecordManager::RecordData().totalADNum += 1;
    GameController::UploadPlayerDataToServer();
    GameController::FinishLevel();
}

namespace {
const StaticReset kStaticReset{"MainPage", &MainPage::ResetStatics};
}  // namespace
