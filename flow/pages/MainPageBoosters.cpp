#include "flow/pages/MainPageBoosters.h"

#include <cstdio>
#include <string>

#include "board/BoardEvents.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/HudLayer.h"
#include "flow/pages/MainPage.h"
#include "flow/pages/MainPageButtonAnimator.h"
#include "flow/pages/MainPageEvents.h"
#include "flow/services/AudioController.h"
#include "flow/services/GameDefine.h"
#include "flow/services/Loc.h"
#include "flow/services/TimeController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;
using WaterPuzzle::RestrictType;

namespace {

// Null is accepted here and in the helpers below, so a booster missing from the layout is passed
// over.
void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetInteractable(engine::Button* button, bool on) {
    if (button) button->setInteractable(on);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
// A stock of 0 leaves the label blank; 2 gives "2".
std::string StockText(int stock) { return stock == 0 ? std::string() : std::to_string(stock); }
int Level() { return GameController::CurLevelIndex(); }

constexpr engine::Color kLockedTint{0.72f, 0.72f, 0.72f, 1};
// The bottom row in the layout's units: centre to centre, and the height of the centres.
constexpr float kRowPitch = 170.0f, kRowHeight = 230.0f;

}  // namespace

void MainPageBoosters::Wire() {
    subscriptions_.push_back(
        Events::OnExtraBottleButton.Listen(&page_, &MainPage::ExtraUpdateBottleBtn));
    subscriptions_.push_back(Events::OnNoSteps.Listen(&page_, &MainPage::NoStepsAnim));
    struct Wiring {
        engine::Button* button;
        void (MainPageBoosters::*handler)();
    };
    for (const Wiring& w : {Wiring{page_.btnReset, &MainPageBoosters::OnReset},
                            Wiring{page_.btnUndo, &MainPageBoosters::OnUndo},
                            Wiring{page_.btnExtraBottle, &MainPageBoosters::OnExtraBottle},
                            Wiring{page_.btnSkipLevel, &MainPageBoosters::OnSkipLevel},
                            Wiring{page_.btnSpeedUp, &MainPageBoosters::OnSpeedUp}})
        if (w.button) w.button->onClick.AddListener(this, w.handler);
    if (page_.btnExtraBottle)
        page_.btnExtraBottleAnimator = page_.btnExtraBottle->gameObject()->GetComponent<MainPageButtonAnimator>();
}

// Opening and closing --------------------------------------------------------------------------

void MainPageBoosters::ResetForOpen() {
    RestExtraBottleButton();
    // Unlocks the button for every level; the count refresh must come later to lock it again below
    // index 2.
    SetInteractable(page_.btnExtraBottle, true);
}

void MainPageBoosters::ApplySpeed(int levelIndex) {
    RecordData& record = RecordManager::RecordData();
    // An unset speed of 0 is stored as 1 first, so it never reaches SpeedUpGame.
    if (record.SpeedUpScale == 0) {
        record.SpeedUpScale = 1;
        RecordManager::Save();
    }
    // Applied even while the button is locked, and in challenges too; a caller that wants normal
    // speed there has to set it after this call.
    TimeController::SpeedUpGame(record.SpeedUpScale);

    // Index 5 gives the grey image and the lock text, index 6 the white image and the time text.
    const bool speedOpen = levelIndex > MainPage::kSpeedAboveLevel;
    SetInteractable(page_.btnSpeedUp, speedOpen);
    if (page_.speedUpImage) page_.speedUpImage->color = speedOpen ? engine::Color::White() : kLockedTint;
    if (MainPage::timeText && speedOpen) MainPage::timeText->color = engine::Color::White();
    Show(MainPage::timeText, speedOpen);
    Show(page_.textSpeedUpLockState, !speedOpen);
}

void MainPageBoosters::ShowSkipAndReset(int levelIndex, bool inChallenge) {
    const RecordData& record = RecordManager::RecordData();
    // With 4 skips used the button still shows, with 5 it goes. The challenge flag affects only
    // the reset button, so a challenge has to hide this one separately.
    Show(page_.btnSkipLevel, levelIndex > MainPage::kSkipAboveLevel && record.skipLevelCount < MainPage::kSkipsPerDay);
    Show(page_.btnReset, !inChallenge);
}

void MainPageBoosters::ShowExtraBottleFor(bool inChallenge) {
    const WaterPuzzle::LevelData* data = GameController::LevelData();
    // A Tap level rules the extra bottle out in any mode, a Bottles restriction only during a
    // challenge. Missing level data leaves the button shown.
    const bool noExtraBottle =
        data && (data->playType == ::PlayType::Tap || (inChallenge && data->restrictType == RestrictType::Bottles));
    Show(page_.btnExtraBottle, !noExtraBottle);
}

void MainPageBoosters::SpaceRow() {
    auto* layer = page_.gameObject()->GetComponent<HudLayer>();
    std::vector<engine::RectTransform*> shown;
    for (engine::Button* button : {page_.btnReset, page_.btnUndo, page_.btnExtraBottle, page_.btnSkipLevel})
        if (button && button->gameObject()->activeSelf()) shown.push_back(engine::AsRect(button->transform()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * kRowPitch;
        if (layer) layer->Place(shown[i], {x, kRowHeight});
        else shown[i]->setAnchoredPosition({x, kRowHeight});
    }
}

void MainPageBoosters::ResetForClose() {
    if (!page_.btnExtraBottle) return;
    // The dead-end pulse ends with the level.
    if (page_.noStepsAnim) {
        page_.noStepsAnim->Kill();
        page_.noStepsAnim.reset();
    }
    // The kill above stops the pulse at any size between rest and 1.15, so the scale is put back
    // by hand.
    page_.btnExtraBottle->transform()->setLocalScale({1, 1, 1});
    Show(page_.btnExtraBottle, true);
}

// Call once a frame with the frame's seconds. The work, which includes asking whether a video is
// ready, is done about every 5 seconds, and any surplus time is dropped.
void MainPageBoosters::Tick(float dt) {
    page_.updateTimer += dt;
    if (page_.updateTimer < MainPage::kButtonRefreshSeconds) return;
    page_.updateTimer = 0;
    // The undo button follows whether a video has become ready.
    UpdateExtraBottleBtn();
    UpdateUndoBtn();
}

// Counts and the dead-end pulse ----------------------------------------------------------------

void MainPageBoosters::UpdateExtraBottleBtn() {
    // The early return also leaves the label as it was, so no stock number is written before the
    // booster unlocks.
    if (Level() < MainPage::kExtraBottleFromLevel) {
        SetInteractable(page_.btnExtraBottle, false);
        return;
    }
    SetText(page_.textExtraBottle, StockText(RecordManager::RecordData().BottleAmount()));
}

void MainPageBoosters::UpdateUndoBtn() {
    const int uses = RecordManager::RecordData().UndoTimes();
    const bool videoReady = AdsManager::IsRewardVideoReady();
    SetText(page_.textUndoTimes, std::to_string(uses));
    // 0 uses with a ready video gives a working button with the video mark; 0 uses and no video
    // gives a locked one; 1 or more never shows the mark.
    SetInteractable(page_.btnUndo, uses > 0 || videoReady);
    Show(page_.adUndoTips, uses <= 0 && videoReady);
}

void MainPageBoosters::StartNoStepsPulse() {
    engine::Button* button = page_.btnExtraBottle;
    // A locked button gets no pulse, since pressing it could not help the player.
    if (!button || !button->interactable()) return;
    if (page_.btnExtraBottleAnimator) page_.btnExtraBottleAnimator->setEnabled(false);
    // A repeated dead-end message replaces the pulse, so two endless tweens never scale the same
    // button.
    if (page_.noStepsAnim) page_.noStepsAnim->Kill();
    page_.noStepsAnim = engine::DOScale(button->transform(), 1.15f, 0.8f)->SetLoops(-1, engine::LoopType::Yoyo);
}

// Ends the pulse before the animator returns, so the two don't drive the button together. Calling
// it with no pulse running is harmless.
void MainPageBoosters::RestExtraBottleButton() {
    if (page_.noStepsAnim) {
        page_.noStepsAnim->Kill();
        page_.noStepsAnim.reset();
    }
    if (page_.btnExtraBottleAnimator) page_.btnExtraBottleAnimator->setEnabled(true);
}

// Buttons ----------------------------------------------------------------------------------------

bool MainPageBoosters::Busy() { return BottleController::ActiveBottleCount != 0; }

void MainPageBoosters::OnReset() {
    // Checked before anything is reported or played, so a click during a movement leaves no trace.
    if (Busy()) return;
    AnalyticsManager::OnLevelUseItem(Level() + 1, 1);
    AudioController::PlaySound("Click");
    BottlesManager::ResetBottles();
    UpdateExtraBottleBtn();
    if (Level() > MainPage::kResetAdvertAboveLevel)
        page_.After(MainPage::kAdvertDelaySeconds, [] { AdsManager::ShowInterstitial("Revive"); });
}

void MainPageBoosters::OnUndo() {
    AudioController::PlaySound("Click");
    if (Busy()) return;
    RecordData& record = RecordManager::RecordData();
    // Blocks the click only when uses remain and no move exists; a player without uses goes on to
    // the video.
    if (BottlesManager::MoveOpStack.empty() && record.UndoTimes() > 0) return;
    if (record.UndoTimes() <= 0) {
        // The callback may run after the page has closed, so it captures nothing and fetches the
        // page anew, changing the record even if there is none.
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
    // The use is taken below, after the undo, so a refusal here leaves the count untouched.
    if (!BottlesManager::CanUndo()) return;
    BottlesManager::Undo();
    record.SetUndoTimes(record.UndoTimes() - 1);
    RecordManager::Save();
    UpdateUndoBtn();
    AnalyticsManager::OnLevelUseItem(Level() + 1, 2);
}

void MainPageBoosters::OnExtraBottle() {
    // With 14 bottles on the board the click is ignored and no stock is spent.
    if (Busy() || static_cast<int>(BottlesManager::bottleControllers.size()) >= MainPage::kMaxBottlesOnBoard) return;
    RestExtraBottleButton();
    AudioController::PlaySound("Click");
    RecordData& record = RecordManager::RecordData();
    if (record.BottleAmount() <= 0) {
        UIController::Open(UIPageId::ExtraBottle);
        return;
    }
    // Saved before the bottle is added, so the spent stock is on record by the time the board
    // changes.
    record.SetBottleAmount(record.BottleAmount() - 1);
    SetText(page_.textExtraBottle, StockText(record.BottleAmount()));
    RecordManager::Save();
    BottlesManager::AddEmptyBottle();
}

void MainPageBoosters::OnSkipLevel() {
    AdsManager::ShowRewardVideo("skipLevel", [] {
        // The video, the day's skip and the advance are saved together, by the advance.
        RecordData& record = RecordManager::RecordData();
        record.totalADNum += 1;
        record.skipLevelCount += 1;
        AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), true);
        const ::GameDefine* tuning = GameController::GameDefineAsset();
        AnalyticsManager::OnLevelFinish(record.MaxCurLevelIndex + 1,
                                        static_cast<float>(tuning ? tuning->normalCoinGain : ::GameDefine{}.normalCoinGain),
                                        static_cast<float>(record.CashPool() - GameController::CurPoolCash));
        // No coins: a skipped level pays nothing. Where nothing advances (a challenge level goes
        // back to its main level), the video is saved on its own.
        if (GameController::MainLevelDecided()) RecordManager::Save();
        GameController::NextLevel(true);
        if (record.skipLevelCount >= MainPage::kSkipsPerDay)
            if (auto* page = UIController::GetPage<MainPage>(UIPageId::Main)) {
                Show(page->btnSkipLevel, false);
                page->SpaceBoosterRow();
            }
    });
}

void MainPageBoosters::OnSpeedUp() {
    AudioController::PlaySound("Click");
    RecordData& record = RecordManager::RecordData();
    // Toggles 1 and 2, and turns any other even value, such as 0, into 1. The text and the game
    // speed below both follow the new value.
    record.SpeedUpScale = record.SpeedUpScale % 2 != 0 ? 2 : 1;
    SetText(page_.textSpeedUp, Loc::Get(record.SpeedUpScale == 2 ? "Speed2" : "Speed1"));
    TimeController::SpeedUpGame(record.SpeedUpScale);
    char scale[32];
    // The format drops needless zeros, so a scale of 2 is logged as "2" and 1.5 as "1.5".
    std::snprintf(scale, sizeof scale, "%g", static_cast<double>(engine::Time::timeScale()));
    engine::Log::Info(std::string("timeScale ") + scale);
    RecordManager::Save();
}
