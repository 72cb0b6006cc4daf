#pragma once
// The windowed run: SDL2 window with OpenGL ES 3.0, the GL renderer, SDL_mixer sound, and the
// frame loop at the engine's target frame rate with real frame times. With --screenshot it
// renders frame N (--frames, default 1) on a fixed 1/60 s clock into the PNG and exits.
#ifdef WATERSORT_HAS_WINDOW
#include <functional>
#include <optional>

#include "app/CommandLine.h"

// bootGame registers the scenes and loads the first one; finished, when given, is asked after
// every frame and ends the run with its exit code once it has one. Returns the exit code.
int RunWindow(const AppOptions& options, const std::function<void()>& bootGame,
              const std::function<std::optional<int>()>& finished = {});
#endif
