// The window module's entry (see app/WindowModule.h).
#include "app/WindowModule.h"
#include "app/WindowRunner.h"

extern "C" __attribute__((visibility("default"))) int watersort_run_window(const AppOptions* options,
                                                                          const std::function<void()>* bootGame,
                                                                          const std::function<std::optional<int>()>* finished) {
    return RunWindow(*options, *bootGame, *finished);
}
