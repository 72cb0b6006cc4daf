#include "tests/support/CleanSlate.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "app/assembly/FreshProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace testsupport {

std::string CleanSlate() {
    ResetToFreshProcess();
    engine::Log::SetEchoMinimum(engine::LogLevel::Warning);
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("watersort-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::Settings::Reload();
    return dir.string();
}

void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Tick(1.0f / 60.0f, 1.0 / 60.0);
}

void StepSeconds(double seconds) {
    double end = engine::Time::time() + seconds;
    // Stops after 1000000 frames if game time stands still; the 1e-9 slack below keeps rounding
    // from costing an extra frame.
    int guard = 0;
    while (engine::Time::time() < end - 1e-9 && guard++ < 1000000) StepFrames(1);
}

}  // namespace testsupport
