#include "flow/services/TimeController.h"

#include "engine/core/Time.h"
#include "flow/core/StaticReset.h"

void TimeController::Awake() { DeltaTime = 1.0f / 60.0f; }

void TimeController::SpeedUpGame(int index) { engine::Time::setTimeScale(static_cast<float>(index)); }

void TimeController::StartGame() { engine::Time::setTimeScale(1); }

void TimeController::PauseGame() { engine::Time::setTimeScale(0); }

namespace {
const StaticReset kStaticReset{"TimeController", &TimeController::ResetForTests};
}  // namespace
