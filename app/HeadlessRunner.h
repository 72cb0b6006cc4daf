#pragma once
#include "app/CommandLine.h"

// Registers the game's scenes and loads the first one (shared by the window and headless runs);
// false, with a one-line message on stderr, when the content is invalid.
bool BootGame(const AppOptions& options);
class Autoplay;
// The autoplay BootGame set up for --autoplay, or null.
const Autoplay* BootedAutoplay();
// Runs the game with no window on a simulated clock: every frame advances game, unscaled and
// real time by one 1/60 s step, so runs are deterministic and as fast as the machine allows.
int RunHeadless(const AppOptions& options);
// --replay FILE: plays a recorded session with no window into a data folder of its own
// (--data-dir, else a new temporary one) and prints the board at its end.
int RunReplay(const AppOptions& options);
