#include "rewards/SettleWithdrawalBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "economy/TierProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/services/Loc.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "rewards/SettlePage.h"

void SettleWithdrawalBar::Wire() {
    if (!page_.accelerateBtn) return;
    // The loop count of -1 repeats without end, so the tween never finishes by itself and Kill has
    // to end it. It is paused here and waits for Refresh to find the tier reached.
    pulse_ = engine::DOScale(page_.accelerateBtn->transform(), 1.1f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
    pulse_->Pause();
}

void SettleWithdrawalBar::Kill() {
    if (pulse_) pulse_->Kill();
}

void SettleWithdrawalBar::ShowOnOpen() {
    page_.startSliderValue = GameController::Pages().sliderAimValue;
    if (page_.slider) page_.slider->setValue(page_.startSliderValue);
}

void SettleWithdrawalBar::ButtonDoes(void (SettlePage::*handler)()) {
    if (!page_.accelerateBtn) return;
    // The old handler is removed first, so repeated Refresh calls leave one handler and a press
    // never both withdraws and accelerates.
    page_.accelerateBtn->onClick.RemoveAllListeners();
    page_.accelerateBtn->onClick.AddListener(&page_, handler);
}

void SettleWithdrawalBar::Refresh() {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db || db->cashRules.empty()) {
        engine::Log::Error("SettlePage RefreshSlider: there is no withdrawal tier; the bar stays as it is");
        return;
    }
    RecordData& record = RecordManager::RecordData();
    const int count = static_cast<int>(db->cashRules.size());
    int i = record.nowWalletContentIndex;
    if (i < 0 || i >= count) {
        engine::Log::Error("SettlePage RefreshSlider: tier index " + std::to_string(i) + " is outside the " +
                           std::to_string(count) + " tiers; showing the nearest tier");
        i = std::clamp(i, 0, count - 1);
    }
    auto L = [db](int k) { return db->cashRules[static_cast<std::size_t>(k)].videonumlimiit; };
    char line[160];
    std::snprintf(line, sizeof line, " SettlePage RefreshSlider, totalADNum:%d,  Index:%d,  videonumlimiit:%d,  ",
                  record.totalADNum, i, L(i));
    engine::Log::Info(line);

    const float aim = Economy::TierFraction(db->cashRules, i, record.totalADNum);
    GameController::Pages().sliderAimValue = aim;
    if (page_.startSliderValue > aim) {
        page_.startSliderValue = aim;
        if (page_.slider) page_.slider->setValue(aim);
    }

    if (aim >= 1.0f) {
        if (page_.sliderText) page_.sliderText->text = "100%";
        RecordManager::Save();
        if (page_.accelerateText) page_.accelerateText->text = Loc::Get("idt_Withdrawal");
        page_.ShowButtonFace(true);
        ButtonDoes(&SettlePage::OnWithdrawClick);
        if (page_.accelerateBtn) page_.accelerateBtn->setInteractable(true);
        if (pulse_) pulse_->Play();
    } else {
        if (page_.sliderText) page_.sliderText->text = std::to_string(Economy::TierPercent(aim)) + "%";
        if (page_.accelerateText) page_.accelerateText->text = Loc::Get("Accelerate");
        page_.ShowButtonFace(false);
        ButtonDoes(&SettlePage::OnAccelerateClick);
    }
}

void SettleWithdrawalBar::Tick() {
    page_.PointArrow();
    if (page_.slider && page_.slider->value() < GameController::Pages().sliderAimValue) Advance();
}

void SettleWithdrawalBar::Advance() {
    if (!page_.slider) return;
    page_.currentProgress += engine::Time::deltaTime();
    page_.slider->setValue(page_.startSliderValue + page_.currentProgress / page_.sliderDuration);
    if (page_.currentProgress >= page_.sliderDuration) page_.slider->setValue(GameController::Pages().sliderAimValue);
}

void SettleWithdrawalBar::RestartAfterWithdrawal() {
    if (page_.slider) page_.slider->setValue(0);
    page_.currentProgress = 0;
    page_.startSliderValue = GameController::Pages().sliderAimValue;
    if (page_.slider) page_.slider->setValue(GameController::Pages().sliderAimValue);
    ButtonDoes(&SettlePage::OnAccelerateClick);
    PausePulse();
}

void SettleWithdrawalBar::Detach() {
    if (page_.accelerateBtn) page_.accelerateBtn->onClick.RemoveAllListeners();
    page_.currentProgress = 0;
}

void SettleWithdrawalBar::PausePulse() {
    if (pulse_) pulse_->Pause();
}
