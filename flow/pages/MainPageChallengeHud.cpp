#include "flow/pages/MainPageChallengeHud.h"

#include "board/BottlesManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPage.h"
#include "flow/services/TimeController.h"
#include "puzzle/PuzzleDatabase.h"

using WaterPuzzle::RestrictType;

namespace {
void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void MainPageChallengeHud::SetUp() {
    Show(page_.btnChallenge, false);
    Show(page_.btnSpeedUp, false);
    Show(page_.btnNormalChallenge, false);
    Show(page_.btnSkipLevel, false);
    Show(page_.btnExitChallenge, true);
    TimeController::SpeedUpGame(1);

    const WaterPuzzle::LevelData* level = GameController::LevelData();
    // A missing level counts as unrestricted, so the steps texts are hidden and the switch changes
    // nothing.
    const RestrictType restriction = level ? level->restrictType : RestrictType::None;
    const bool steps = restriction == RestrictType::Steps;
    Show(page_.textChallengeSteps, steps);
    Show(MainPage::textChallengeStepsCount, steps);
    switch (restriction) {
        case RestrictType::Time:
            page_.ChallengeTimeClock = static_cast<float>(level->time);
            Show(page_.textChallengeTimeClock, true);
            ShowClock(page_.ChallengeTimeClock + GameController::retryTime());
            break;
        case RestrictType::Steps: UpdateSteps(); break;
        case RestrictType::Bottles: Show(page_.btnExtraBottle, false); break;
        case RestrictType::None: break;
    }
}

void MainPageChallengeHud::Tick(float dt) {
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    if (!level || level->restrictType != RestrictType::Time) return;
    float remaining = page_.ChallengeTimeClock + GameController::retryTime();
    // Below zero the run-out has already been reported, and the display and clock stay still until
    // a retry lifts the sum again.
    if (remaining < 0) return;
    if (remaining > 0) timeUpReported_ = false;  // time was given back (a retry)
    ShowClock(remaining);
    // The clock starts with the first touch of a bottle.
    if (!GameController::BottleClicked()) return;
    page_.ChallengeTimeClock -= dt;
    remaining = page_.ChallengeTimeClock + GameController::retryTime();
    ShowClock(remaining);
    // Once per run-out: a clock that lands exactly on 0 is not below 0 on the next frame.
    if (remaining <= 0 && !timeUpReported_) {
        timeUpReported_ = true;
        UIController::Open(UIPageId::ChallengeLevelFailed);
    }
}

void MainPageChallengeHud::ShowClock(float remaining) {
    // The cast drops the fraction: 59.9 shows as 59, and a last frame's overshoot of -0.01 as 0.
    SetText(page_.textChallengeTimeClock, GameController::invertTime(static_cast<int>(remaining)));
}

void MainPageChallengeHud::UpdateSteps() {
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    const int steps = level ? level->steps : 0;
    // 20 steps, a bonus of 5 and 7 stacked moves leave 18. The cast keeps the sum signed; unsigned
    // arithmetic would wrap below zero.
    const int left = steps + GameController::retrySteps() - static_cast<int>(BottlesManager::MoveOpStack.size());
    SetText(MainPage::textChallengeStepsCount, std::to_string(left));
}
