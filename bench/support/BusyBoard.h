#pragma once
// The board every frame benchmark draws or steps: the real game booted in-process on the
// committed content, past the consent and start pages, on its first 14-bottle level, rearranged
// so that seven pours can run at once and kept running.
#include <functional>
#include <string>

namespace benchsupport {

// Boots the game on a fresh data folder; false (with why) when it cannot reach the board.
// atMainPage, when given, runs once the main page shows the first level (for screenshots).
bool BootBusyBoard(std::string& error, const std::function<void()>& atMainPage = {});
// Starts a pour on every pair of bottles that is at rest; call once a frame.
void KeepSevenPoursInFlight();
// How many bottles are pouring or being poured into now.
int BottlesInFlight();
// Steps n frames of 1/60 s through the engine (and its render hook, if any).
void Step(int frames);

}  // namespace benchsupport
