#pragma once
// Puts the whole process back to a clean slate: engine objects, scenes, time, routines, tweens,
// event bus, singletons, pools, stored settings, paths, audio and services. Call it in SetUp.
#include <string>

namespace testsupport {

// Also points the persistent data folder at a fresh temporary folder, returned.
std::string CleanSlate();

// Steps the engine by n frames of 1/60 s each (game, unscaled and real time alike).
void StepFrames(int n);
// Steps until the game-time clock has advanced by at least the given seconds.
void StepSeconds(double seconds);

}  // namespace testsupport
