/*
 * Drives the in-level display by copying the saved record and the level data into texts, buttons
 * and tweens, and by turning clicks into board moves, adverts and page openings. Awake wires
 * messages and buttons once; OnOpen then rebuilds the view for the level, and its later steps
 * override earlier ones, so their order matters. Between openings, broadcasts refresh single texts
 * while Update polls the boosters and runs the challenge clock. Undo and extra bottle spend stock
 * from the record, save it and refresh their counts. Delayed adverts are tweens targeted at the
 * page, so one kill drops them together.
 */
#include "flow/pages/MainPage.h"

#include "engine/ui/RectTransform.h"

#include <cstdio>
#include <stdexcept>

#include "board/GuideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/services/AudioController.h"
#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "flow/services/Loc.h"
#include "flow/pages/MainPageButtonAnimator.h"
#include "flow/core/Messenger.h"
#include "flow/services/TimeController.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/BottleController.h"
#include "puzzle/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "flow/services/MoneyRounding.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;
using WaterPuzzle::RestrictType;

namespace {

// These helpers accept null, so a layout that leaves a control unbound loses that part of the view
// and the callers need no checks of their own.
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
// True in either kind of challenge level. On this page only the guide at the end of OnOpen tells
// the two apart.
bool InChallenge() { return GameController::enterChallengeLevel || GameController::enterNormalChallengeLevel; }
// Zero-based, so analytics calls add 1. A threshold read as "above 3" opens at index 4, which is
// the fifth level.
int Level() { return GameController::CurLevelIndex(); }
bool ChallengePageOpen() {
    GameController* gc = GameController::Instance();
    return gc && gc->isChallengePageOpen;
}
// An empty stock gives an empty text instead of "0"; a stock of 3 gives "3".
std::string StockText(int stock) { return stock == 0 ? std::string() : std::to_string(stock); }

constexpr engine::Color kLockedTint{0.72f, 0.72f, 0.72f, 1};

}  // namespace

// Creation -----------------------------------------------------------------------------------------

void MainPage::Awake() {
    // The subscriptions come off with the page, so no broadcast ever reaches a destroyed page.
    subscriptions_.push_back(Messenger<int>::Listen("OnLevelUpdate", this, &MainPage::UpdateLevel));
    subscriptions_.push_back(Messenger<int>::Listen("OnCoinUpdate", this, &MainPage::UpdateCoin));
    subscriptions_.push_back(Messenger<double>::Listen("OnCashUpdate", this, &MainPage::UpdateCashPool));
    subscriptions_.push_back(Messenger<bool>::Listen("OnExtraBottleButton", this, &MainPage::ExtraUpdateBottleBtn));
    // The last two messages act as plain signals: ClearPage and NoStepsAnim ignore the flag, so a
    // false payload hides the title or starts the pulse just as true does.
    subscriptions_.push_back(Messenger<bool>::Listen("OnEnterChallengeLevel", this, &MainPage::ClearPage));
    subscriptions_.push_back(Messenger<bool>::Listen("OnNoSteps", this, &MainPage::NoStepsAnim));

    // Pairs a button with its handler so that one loop can attach them all and skip the buttons
    // that are null.
    struct Wiring {
        engine::Button* button;
        void (MainPage::*handler)();
    };
    for (const Wiring& w : {Wiring{btnReset, &MainPage::OnReset}, Wiring{btnUndo, &MainPage::OnUndo},
                            Wiring{btnExtraBottle, &MainPage::OnExtraBottle}, Wiring{btnMoreGame, &MainPage::OnMoreGame},
                            Wiring{btnSetting, &MainPage::OnSetting}, Wiring{btnShop, &MainPage::OnShop},
                            Wiring{btnRedEnvelope, &MainPage::OnRedEnvelope},
                            Wiring{btnSkipLevel, &MainPage::OnSkipLevel}, Wiring{btnSpeedUp, &MainPage::OnSpeedUp},
                            Wiring{btnChallenge, &MainPage::OnChallenge},
                            Wiring{btnExitChallenge, &MainPage::OnExitChallenge},
                            Wiring{btnNormalChallenge, &MainPage::OnNormalChallenge},
                            Wiring{testNextLevelBtn, &MainPage::TestNextLevel}})
        if (w.button) w.button->onClick.AddListener(this, w.handler);

    if (btnExtraBottle) btnExtraBottleAnimator = btnExtraBottle->gameObject()->GetComponent<MainPageButtonAnimator>();
    // This text and timeText are static, so the page that ran Awake last supplies them. If the
    // parent is null or has no child, the pointer keeps whatever value it had before.
    if (challengeTitle && challengeTitle->transform()->childCount() > 0)
        textChallengeStepsCount = challengeTitle->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    if (btnSpeedUp && btnSpeedUp->transform()->childCount() > 0)
        timeText = btnSpeedUp->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();

    // Loops without end, one second each way, whether or not the dot is shown. The handle is kept
    // because only a kill stops it.
    if (RedPoint)
        redPointAnim = engine::DOScale(RedPoint->transform(), 1.2f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
}

// OnOpen does not touch this button, so hiding it once is enough.
void MainPage::Start() { Show(btnMoreGame, false); }

// Subscriptions go first, so no message arrives during the rest of the teardown. Kill(this) covers
// the calls queued by After; the two endless pulses are stopped through their own handles.
void MainPage::OnDestroy() {
    subscriptions_.clear();
    engine::Tweens::Kill(this);
    if (redPointAnim) redPointAnim->Kill();
    if (noStepsAnim) noStepsAnim->Kill();
    // The shared texts are this page's children.
    if (textChallengeStepsCount && challengeTitle &&
        textChallengeStepsCount->transform()->IsChildOf(challengeTitle->transform()))
        textChallengeStepsCount = nullptr;
    // Both static texts are cleared only when they sit under this page's objects. Another page may
    // have stored its own text there already, and clearing that would blank the live display.
    if (timeText && btnSpeedUp && timeText->transform()->IsChildOf(btnSpeedUp->transform())) timeText = nullptr;
}

// Listeners ----------------------------------------------------------------------------------------

void MainPage::UpdateLevel(int levelCount) {
    // The index is zero-based, so 0 shows as 1. The spaces become part of the text, and
    // CenterLevelTitle has to allow for them.
    SetText(textLevel, " " + std::to_string(levelCount + 1) + " ");
    // Must follow every change of the number, since "10" is wider than "9" and would shift the
    // pair off centre.
    CenterLevelTitle();
}

namespace {
// Width of a text in ems in the game's font, near enough to centre a title: Latin letters and
// digits about half an em, a space a quarter, Chinese characters a full em.
float EstimatedEms(const std::string& utf8) {
    float ems = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the UTF-8 sequence, so a character is counted once and
        // not once per byte. The text is expected to be valid UTF-8.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Two-byte characters count 0.6 em, longer ones a full em. "12 " comes to 0.58 + 0.58 +
        // 0.27 = 1.43 em.
        ems += c == ' ' ? 0.27f : c < 0x80 ? 0.58f : len >= 3 ? 1.0f : 0.6f;
        // A sequence cut short at the end can push i past the size; the loop then stops without
        // reading further.
        i += len;
    }
    return ems;
}
// With no other character the search returns npos, which min cuts to the length, so a text of
// spaces counts as leading in full.
std::size_t Leading(const std::string& s) { return std::min(s.find_first_not_of(' '), s.size()); }
std::size_t Trailing(const std::string& s) {
    const std::size_t last = s.find_last_not_of(' ');
    // An empty or all-space text counts as trailing in full, which leaves the caller an empty word
    // of width 0.
    return last == std::string::npos ? s.size() : s.size() - 1 - last;
}
}  // namespace

void MainPage::CenterLevelTitle() {
    // Both texts are needed to place the pair; if one is missing, the other stays where the layout
    // put it.
    if (!textLevel || !textLevelLabel_) return;
    auto* labelRect = textLevelLabel_->rectTransform();
    auto* numberRect = textLevel->rectTransform();
    if (!labelRect || !numberRect) return;
    const std::string& word = textLevelLabel_->text;
    const std::string& number = textLevel->text;
    // The number's font size also scales the word's width, so the two texts are expected to share
    // one size.
    const float em = textLevel->fontSize;
    const float wordWidth = EstimatedEms(word.substr(0, word.size() - Trailing(word))) * em;
    const float numberWidth = EstimatedEms(number.substr(Leading(number))) * em;
    const float gap = 0.3f * em;
    // Example with a font size of 100, the word "Level" and the number " 12 ": the widths are 290
    // and 143 and the gap is 30, so left is -231.5. The word ends at 58.5. The number's box starts
    // at 58.5 + 30 - 27 = 61.5, and its leading space then brings the digits to 88.5, one gap
    // after the word.
    const float left = -(wordWidth + gap + numberWidth) / 2;  // from the title's centre
    // The word is right-aligned in its box and the number left-aligned in its own; each box's
    // edge sits where its glyphs should begin or end, less the spaces the texts carry.
    const float wordEnd = left + wordWidth + 0.27f * em * static_cast<float>(Trailing(word));
    const float numberStart = left + wordWidth + gap - 0.27f * em * static_cast<float>(Leading(number));
    // The sizes are read first and handed back to Place unchanged, so only the positions move.
    // Half a width turns the wanted right or left edge into the box's centre.
    const float labelW = labelRect->sizeDelta().x, numberW = numberRect->sizeDelta().x;
    labelRect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {wordEnd - labelW / 2, 0}, {labelW, labelRect->sizeDelta().y});
    numberRect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {numberStart + numberW / 2, 0}, {numberW, numberRect->sizeDelta().y});
}

void MainPage::UpdateCoin(int coinCount) { SetText(textCoin, std::to_string(coinCount)); }

void MainPage::UpdateCashPool(double cash) { SetText(textCashPool, CashPoolText(cash)); }

std::string MainPage::CashPoolText(double cash) {
    char digits[64];
    // Rounding comes before formatting, so that RoundToDecimals and not printf settles how a half
    // is treated.
    std::snprintf(digits, sizeof digits, "%.2f", Rewards::RoundToDecimals(cash, 2));
    std::string number = digits;
    // Zeros may be stripped only after a decimal point: "12.50" becomes "12.5", and "100.00"
    // becomes "100." and then "100". Without this check a text with no point, such as "100", would
    // shrink to "1".
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') number.pop_back();
    }
    return number + Loc::Get("idt_RMB");
}

void MainPage::ExtraUpdateBottleBtn(bool canUse) { SetInteractable(btnExtraBottle, canUse); }

// Only the title goes here; the remaining challenge view is set up by OnOpen, which also brings
// the title back for a normal level.
void MainPage::ClearPage(bool /*entered*/) { Show(levelTitle, false); }

void MainPage::NoStepsAnim(bool /*noSteps*/) {
    // A button that can't be pressed must not invite a press, so the pulse is skipped while it is
    // locked.
    if (!btnExtraBottle || !btnExtraBottle->interactable()) return;
    // The animator is switched off so that it does not compete with the pulse for the button. A
    // running pulse is killed before the new one starts, so repeated messages leave a single
    // tween.
    if (btnExtraBottleAnimator) btnExtraBottleAnimator->setEnabled(false);
    if (noStepsAnim) noStepsAnim->Kill();
    noStepsAnim = engine::DOScale(btnExtraBottle->transform(), 1.15f, 0.8f)->SetLoops(-1, engine::LoopType::Yoyo);
}

// Killing the tween leaves the button at whatever scale it had reached; this method does not
// restore it, and OnClose does.
void MainPage::RestExtraBottleButton() {
    if (noStepsAnim) {
        noStepsAnim->Kill();
        noStepsAnim.reset();
    }
    if (btnExtraBottleAnimator) btnExtraBottleAnimator->setEnabled(true);
}

// Steps of a step-limited challenge -------------------------------------------------------------

void MainPage::UpdateChallengeSteps() {
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    const int steps = level ? level->steps : 0;
    // With 20 steps, a retry bonus of 5 and 7 moves on the stack, 18 are left. The cast keeps the
    // subtraction signed, so a result below zero stays a plain negative number.
    const int left = steps + GameController::retrySteps() - static_cast<int>(BottlesManager::MoveOpStack.size());
    SetText(textChallengeStepsCount, std::to_string(left));
}

// Opening and closing --------------------------------------------------------------------------

void MainPage::OnOpen() {
    const int level = Level();
    const bool inChallenge = InChallenge();
    RecordData& record = RecordManager::RecordData();

    // The guide's hand is for the first level only; at any other index one left over from it is
    // hidden.
    if (level != 0)
        if (GuideController* guide = GuideController::Instance()) Show(guide->hand1, false);

    Show(textChallengeSteps, false);
    Show(textChallengeStepsCount, false);

    // The bonuses must be cleared before SetUpChallengeView reads them, or the last attempt's
    // extra time or steps would carry over into this one.
    if (inChallenge) {
        GameController::setRetrySteps(0);
        GameController::setRetryTime(0);
    }
    Show(levelTitle, !inChallenge);

    RestExtraBottleButton();
    // Has to come before UpdateExtraBottleBtn below, which locks the button on early levels but
    // never unlocks it.
    SetInteractable(btnExtraBottle, true);
    Show(btnChallenge, true);
    Show(btnSpeedUp, true);
    Show(btnNormalChallenge, true);
    Show(btnExitChallenge, false);
    SetText(textSpeedUp, Loc::Get(record.SpeedUpScale == 1 ? "Speed1" : "Speed2"));

    // The title follows the furthest level in the record, while the unlock rules below use the
    // current level index.
    UpdateLevel(record.MaxCurLevelIndex);
    UpdateCoin(record.CoinCount());
    UpdateCashPool(record.CashPool());
    UpdateExtraBottleBtn();
    UpdateUndoBtn();

    if (level > kBannerAboveLevel) AdsManager::ShowBanner("Level_Start", Quorlen::Tools::BannerPos::Bottom);

    // An interstitial still pending from the last opening is dropped.
    engine::Tweens::Kill(this);
    // Index 9 is the first with this advert. Challenge levels and an open challenge page hold it
    // back.
    if (level > kInLevelAdvertAboveLevel && !inChallenge && !ChallengePageOpen())
        After(kAdvertDelaySeconds, [] { AdsManager::ShowInterstitial("In_Level"); });

    // Zero stands for no speed stored yet; it is replaced and saved so that SpeedUpGame below gets
    // at least 1.
    if (record.SpeedUpScale == 0) {
        record.SpeedUpScale = 1;
        RecordManager::Save();
    }
    TimeController::SpeedUpGame(record.SpeedUpScale);

    // Index 5 is still locked and index 6 is open. The stored speed above is applied either way;
    // this only decides whether the player may change it.
    const bool speedOpen = level > kSpeedAboveLevel;
    SetInteractable(btnSpeedUp, speedOpen);
    if (speedUpImage) speedUpImage->color = speedOpen ? engine::Color::White() : kLockedTint;
    if (timeText && speedOpen) timeText->color = engine::Color::White();
    Show(timeText, speedOpen);
    Show(textSpeedUpLockState, !speedOpen);

    const bool challengeOpen = level > kChallengeAboveLevel;
    // The lock text and the state text take turns: one is hidden, and only the visible one gets
    // its words.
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

    // Index 7 is the first with a skip button, and a count of 5 removes it. A challenge level
    // hides it again in SetUpChallengeView.
    Show(btnSkipLevel, level > kSkipAboveLevel && record.skipLevelCount < kSkipsPerDay);
    Show(btnReset, !inChallenge);
    // The developer's shortcut is for debug builds of the content only.
    const ::GameDefine* tuning = GameController::GameDefineAsset();
    Show(testNextLevelBtn, tuning && tuning->Debug);

    // Cleared before the new clock is set, so a run-out in the last level can't suppress the
    // failure page in this one.
    timeUpReported_ = false;
    // Runs after the normal setup because it hides buttons just shown and puts the speed back to
    // 1.
    if (inChallenge) SetUpChallengeView();

    OpenNormalChallengeOnUnlock();
    RecordManager::Save();

    const WaterPuzzle::LevelData* data = GameController::LevelData();
    // Tap levels go without the extra bottle everywhere, while the Bottles restriction counts only
    // inside a challenge. Without level data the button stays visible.
    const bool noExtraBottle =
        data && (data->playType == ::PlayType::Tap || (inChallenge && data->restrictType == RestrictType::Bottles));
    Show(btnExtraBottle, !noExtraBottle);

    if (GameController::enterNormalChallengeLevel)
        if (GuideController* guide = GuideController::Instance()) guide->BottleTapGuideDisplay();
}

void MainPage::SetUpChallengeView() {
    Show(btnChallenge, false);
    Show(btnSpeedUp, false);
    Show(btnNormalChallenge, false);
    Show(btnSkipLevel, false);
    Show(btnExitChallenge, true);
    // The record's SpeedUpScale is left alone, so the player's choice returns with the next normal
    // level.
    TimeController::SpeedUpGame(1);

    const WaterPuzzle::LevelData* level = GameController::LevelData();
    // A missing level counts as None, which is why the Time case may use level without a check.
    const RestrictType restriction = level ? level->restrictType : RestrictType::None;
    const bool steps = restriction == RestrictType::Steps;
    Show(textChallengeSteps, steps);
    Show(textChallengeStepsCount, steps);
    switch (restriction) {
        case RestrictType::Time:
            // The clock holds the level's own time and the retry bonus stays separate, so a retry
            // can add time without touching this field.
            ChallengeTimeClock = static_cast<float>(level->time);
            Show(textChallengeTimeClock, true);
            ShowChallengeClock(ChallengeTimeClock + GameController::retryTime());
            break;
        case RestrictType::Steps: UpdateChallengeSteps(); break;
        // OnOpen sets this button once more afterwards and its result wins, so the two rules must
        // agree.
        case RestrictType::Bottles: Show(btnExtraBottle, false); break;
        case RestrictType::None: break;
    }
}

void MainPage::OpenNormalChallengeOnUnlock() {
    const int level = Level();
    // Remembers the last level whose unlock page was opened, so opening the same level again does
    // not bring the page up twice.
    if (GameController::newNormalChallengeEnteredIndex == level) return;
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db) return;
    const std::vector<int>& unlocks = db->normalChallengeUnlockLevel;
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
        // The list holds level numbers counted from 1, so index 9 matches an entry of 10. The
        // entry's position becomes the index of the challenge. The loop runs on after a match, so
        // a level is expected to appear once.
        if (unlocks[i] != level + 1) continue;
        GameController::setCurNormalChallengeLevelIndex(static_cast<int>(i));
        GameController::newNormalChallengeEnteredIndex = level;
        UIController::Open(UIPageId::FirstNormalChallenge);
    }
}

void MainPage::OnClose() {
    if (btnExtraBottle) {
        // The dead-end pulse ends with the level.
        if (noStepsAnim) {
            noStepsAnim->Kill();
            noStepsAnim.reset();
        }
        // A killed pulse can leave the button enlarged, and a level may have hidden it; both are
        // undone here, before the next opening decides afresh.
        btnExtraBottle->transform()->setLocalScale({1, 1, 1});
        Show(btnExtraBottle, true);
    }
    // OnOpen only ever switches this clock on, so a level without a time limit depends on its
    // being hidden here.
    Show(textChallengeTimeClock, false);
}

// Takes a plain function pointer, so a lambda passed here can't capture the page. Targeting the
// tween at this is what lets Kill(this) drop it.
void MainPage::After(float seconds, void (*action)()) {
    engine::Tweens::DelayedCall(seconds, action)->SetTarget(this);
}

// Every frame ----------------------------------------------------------------------------------

void MainPage::Update() {
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    if (!level) return;
    const float dt = engine::Time::deltaTime();

    updateTimer += dt;
    if (updateTimer >= kButtonRefreshSeconds) {
        // Starts again from zero and drops the surplus; the refresh needs no exact rhythm.
        updateTimer = 0;
        // The undo button follows whether a video has become ready.
        UpdateExtraBottleBtn();
        UpdateUndoBtn();
    }

    if (level->restrictType != RestrictType::Time) return;
    float remaining = ChallengeTimeClock + GameController::retryTime();
    // Once below zero the clock stands still until a retry bonus lifts it: -0.02 on the clock with
    // a bonus of 30 resumes at 29.98.
    if (remaining < 0) return;
    if (remaining > 0) timeUpReported_ = false;  // time was given back (a retry)
    ShowChallengeClock(remaining);
    // The clock starts with the first touch of a bottle.
    if (!GameController::BottleClicked()) return;
    ChallengeTimeClock -= dt;
    remaining = ChallengeTimeClock + GameController::retryTime();
    ShowChallengeClock(remaining);
    // Once per run-out: a clock that lands exactly on 0 is not below 0 on the next frame.
    if (remaining <= 0 && !timeUpReported_) {
        timeUpReported_ = true;
        UIController::Open(UIPageId::ChallengeLevelFailed);
    }
}

void MainPage::ShowChallengeClock(float remaining) {
    // The cast cuts toward zero, so 59.9 is shown as 59 seconds and a last frame at -0.01 as 0,
    // not as a negative time.
    SetText(textChallengeTimeClock, GameController::invertTime(static_cast<int>(remaining)));
}

// Button refreshes -----------------------------------------------------------------------------

void MainPage::UpdateExtraBottleBtn() {
    // Only locks and never unlocks; above the threshold it refreshes the count and leaves the
    // button's state to others.
    if (Level() < kExtraBottleFromLevel) {
        SetInteractable(btnExtraBottle, false);
        return;
    }
    SetText(textExtraBottle, StockText(RecordManager::RecordData().BottleAmount()));
}

void MainPage::UpdateUndoBtn() {
    const int uses = RecordManager::RecordData().UndoTimes();
    const bool videoReady = AdsManager::IsRewardVideoReady();
    SetText(textUndoTimes, std::to_string(uses));
    // With uses left the button works and shows no mark. With none left it works only when a video
    // is ready, and the mark tells the player so.
    SetInteractable(btnUndo, uses > 0 || videoReady);
    Show(adUndoTips, uses <= 0 && videoReady);
}

// Button handlers -------------------------------------------------------------------------------

bool MainPage::Busy() { return BottleController::ActiveBottleCount != 0; }

void MainPage::OnReset() {
    // Resetting during a pour would pull the bottles from under a running movement, so the click
    // is dropped without a sound.
    if (Busy()) return;
    AnalyticsManager::OnLevelUseItem(Level() + 1, 1);
    AudioController::PlaySound("Click");
    BottlesManager::ResetBottles();
    UpdateExtraBottleBtn();
    if (Level() > kResetAdvertAboveLevel) After(kAdvertDelaySeconds, [] { AdsManager::ShowInterstitial("Revive"); });
}

void MainPage::OnUndo() {
    AudioController::PlaySound("Click");
    if (Busy()) return;
    RecordData& record = RecordManager::RecordData();
    // Nothing to undo and uses in stock: the click has no effect. With no uses left the video is
    // offered even when no move has been made.
    if (BottlesManager::MoveOpStack.empty() && record.UndoTimes() > 0) return;
    if (record.UndoTimes() <= 0) {
        // The reward arrives later, when this page may be gone, so the callback captures nothing
        // and looks the page up again. It adds 5 uses and performs no undo itself; the player
        // clicks again for that.
        AdsManager::ShowRewardVideo("undo", [] {
            RecordData& r = RecordManager::RecordData();
            r.SetUndoTimes(r.UndoTimes() + 5);
            if (auto* page = UIController::GetPage<MainPage>(UIPageId::Main)) page->UpdateUndoBtn();
            r.totalADNum += 1;
            RecordManager::Save();
            GameController::UploadPlayerDataToServer();
        });
        return;
    }
    // A use is charged only after this check has passed and the undo has run, so a refused undo
    // costs nothing.
    if (!BottlesManager::CanUndo()) return;
    BottlesManager::Undo();
    record.SetUndoTimes(record.UndoTimes() - 1);
    RecordManager::Save();
    UpdateUndoBtn();
    AnalyticsManager::OnLevelUseItem(Level() + 1, 2);
}

void MainPage::OnExtraBottle() {
    if (Busy() || static_cast<int>(BottlesManager::bottleControllers.size()) >= kMaxBottlesOnBoard) return;
    // The pulse ends on the press even if the stock is empty and only the ExtraBottle page opens.
    RestExtraBottleButton();
    AudioController::PlaySound("Click");
    RecordData& record = RecordManager::RecordData();
    if (record.BottleAmount() <= 0) {
        UIController::Open(UIPageId::ExtraBottle);
        return;
    }
    // The stock is lowered and saved before the bottle appears, so closing the game in between
    // can't give a bottle for free.
    record.SetBottleAmount(record.BottleAmount() - 1);
    SetText(textExtraBottle, StockText(record.BottleAmount()));
    RecordManager::Save();
    BottlesManager::AddEmptyBottle();
}

void MainPage::OnSkipLevel() {
    AdsManager::ShowRewardVideo("skipLevel", [] {
        RecordData& record = RecordManager::RecordData();
        record.totalADNum += 1;
        AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), true);
        RecordManager::Save();
        const ::GameDefine* tuning = GameController::GameDefineAsset();
        // Reported before NextLevel, so the level index and the cash difference are still read at
        // the skipped level. Without a tuning asset the default coin gain is used.
        AnalyticsManager::OnLevelFinish(record.MaxCurLevelIndex + 1,
                                        static_cast<float>(tuning ? tuning->normalCoinGain : ::GameDefine{}.normalCoinGain),
                                        static_cast<float>(record.CashPool() - GameController::CurPoolCash));
        // No coins: a skipped level pays nothing.
        GameController::NextLevel(true);
        record.skipLevelCount += 1;
        RecordManager::Save();
        // The count rises only after NextLevel, so an opening during that call would still see 4
        // of 5 and show the button. It is therefore hidden here when the fifth skip is used.
        if (record.skipLevelCount >= kSkipsPerDay)
            if (auto* page = UIController::GetPage<MainPage>(UIPageId::Main)) Show(page->btnSkipLevel, false);
    });
}

void MainPage::OnSpeedUp() {
    AudioController::PlaySound("Click");
    RecordData& record = RecordManager::RecordData();
    // Odd goes to 2 and even to 1, so 1 and 2 alternate and an unset 0 becomes 1.
    record.SpeedUpScale = record.SpeedUpScale % 2 != 0 ? 2 : 1;
    SetText(textSpeedUp, Loc::Get(record.SpeedUpScale == 2 ? "Speed2" : "Speed1"));
    TimeController::SpeedUpGame(record.SpeedUpScale);
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", static_cast<double>(engine::Time::timeScale()));
    engine::Log::Info(std::string("timeScale ") + scale);
    RecordManager::Save();
}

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
    // Set before the page opens; OnOpen reads it to hold back the in-level advert.
    if (GameController* gc = GameController::Instance()) gc->isChallengePageOpen = true;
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
