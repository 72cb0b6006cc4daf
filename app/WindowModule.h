#pragma once
// The desktop's window run lives in a module of its own (watersort-window.so beside the
// executable), loaded only when a window opens, so that a headless run never maps SDL, its
// satellites and the GL libraries.
#include <functional>
#include <optional>

#include "app/CommandLine.h"

// The module's one entry, looked up by this name; RunWindow's arguments by address.
using WindowModuleEntry = int (*)(const AppOptions*, const std::function<void()>*, const std::function<std::optional<int>()>*);
inline constexpr const char* kWindowModuleEntry = "watersort_run_window";

// Loads the module from the executable's folder and runs the window as RunWindow does; 2, with a
// one-line message on stderr, when the module cannot be loaded.
int RunWindowModule(const AppOptions& options, const std::function<void()>& bootGame,
                    const std::function<std::optional<int>()>& finished);
