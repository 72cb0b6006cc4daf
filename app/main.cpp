// The game executable: the window by default, --headless for tests, CI and the rules runner.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/RulesRunner.h"
#include "app/assembly/GameScenes.h"
#include "debug/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/ui/Font.h"
#if defined(WATERSORT_WINDOW_MODULE)
#include "app/WindowModule.h"
#elif defined(WATERSORT_HAS_WINDOW)
#include "app/WindowRunner.h"
#endif
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserReport.h"
#include "app/web/BrowserStorage.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "watersort: " << error << "\n" << UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << UsageText();
        return 0;
    }
    if (!TakeLogLevelFromEnvironment(*options, std::getenv("WATERSORT_LOG_LEVEL"), error)) {
        std::cerr << "watersort: " << error << "\n";
        return 2;
    }
    if (options->logLevel) engine::Log::SetEchoMinimum(*options->logLevel);
    if (options->seed) engine::Random::Seed(*options->seed);
    if (!options->dataDir.empty()) engine::Paths::SetPersistentDataPath(options->dataDir);
    if (options->lang == "en") engine::Services::SetSystemLanguage("English");
    if (options->lang == "zh") engine::Services::SetSystemLanguage("ChineseSimplified");
#ifdef __EMSCRIPTEN__
    web::InstallBrowserStorage();
#endif

    if (options->level || options->challenge || options->normalChallenge) return rules_runner::Run(*options, std::cout, std::cerr);
    if (!options->replay.empty()) return RunReplay(*options);
    if (options->headless) return RunHeadless(*options);
    // Only the window draws texts; checked before it opens.
    if (std::string fontError = engine::FontConfig::EnvironmentError(); !fontError.empty()) {
        std::cerr << "watersort: " << fontError << "\n";
        return 2;
    }
#if defined(WATERSORT_WINDOW_MODULE) || defined(WATERSORT_HAS_WINDOW)
#ifdef WATERSORT_WINDOW_MODULE
    const auto runWindow = RunWindowModule;
#else
    const auto runWindow = RunWindow;
#endif
    // Read while the window opens (the module's loading, the driver's start), which wait on
    // files and the loader more than they use the processor.
    GameScenes::ReadDatabaseAhead(options->contentFile);
    bool booted = true;
    int code = runWindow(
        *options,
        [&] {
            booted = BootGame(*options);
            if (!booted) engine::Engine::Get().Quit();
#ifdef __EMSCRIPTEN__
            if (booted) web::BrowserReport::Attach();
#endif
        },
        // A windowed autoplay ends the run as the headless one does.
        []() -> std::optional<int> {
            if (!GameScenes::StartFailure().empty()) return 1;  // content read after the first frame
            const Autoplay* play = BootedAutoplay();
            if (!play || play->outcome() == Autoplay::Outcome::Running) return std::nullopt;
            return play->outcome() == Autoplay::Outcome::Won ? 0 : 1;
        });
    return booted ? code : 1;
#else
    std::cerr << "watersort: this build has no window; run with --headless\n";
    return 2;
#endif
}
