#include "app/HeadlessRunner.h"

#include <iostream>
#include <optional>

#include "app/assembly/GameScenes.h"
#include "debug/Autoplay.h"
#include "debug/EconomyPlayer.h"
#include "debug/PageShow.h"
#include "debug/SessionRecorder.h"
#include "debug/SessionReplay.h"
#include "platform/desktop/PCHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {
// Set by BootGame and not owned here; stays null without --autoplay.
Autoplay* g_autoplay = nullptr;
}

const Autoplay* BootedAutoplay() { return g_autoplay; }

bool BootGame(const AppOptions& options) {
    if (!options.show.empty() && !PageShow::Known(options.show)) {
        std::cerr << "watersort: --show takes shop, shop-bottle, shop-cap, settings, rate, interstitial, video or a page name "
                     "such as Wallet or Record, got '"
                  << options.show << "'\n";
        return false;
    }
    std::string error;
    const std::string database =
        options.contentFile.empty() ? engine::Paths::ContentPath() + "/puzzle_database.json" : options.contentFile;
    if (!options.server.empty()) {
        auto server = Quorlen::Tools::SimulatedServer::Open(options.server, engine::Paths::PersistentDataPath() + "/SimulatedServer.json", error);
        if (!server) {
            std::cerr << "watersort: --server: " << error << "\n";
            return false;
        }
        Quorlen::Tools::PCHandler::UseSimulatedServer(std::move(server));
    }
    if (!options.recordSession.empty() &&
        !SessionRecorder::Begin(options.recordSession, database, options.scene, options.debug, options.server, error)) {
        std::cerr << "watersort: --record-session: " << error << "\n";
        return false;
    }
    GameScenes::StartOptions start{options.scene, options.debug};
#ifdef __EMSCRIPTEN__
    // The page draws its loading page first, then reads the content while the bar fills.
    start.contentAfterFirstFrame = true;
#endif
    if (!GameScenes::RegisterAndLoad(options.contentFile, error, start)) {
        std::cerr << "watersort: " << error << "\n";
        return false;
    }
    if (options.autoplay) {
        auto* go = engine::GameObject::Create("Autoplay");
        engine::GameObject::DontDestroyOnLoad(go);
        g_autoplay = go->AddComponent<Autoplay>();
        g_autoplay->levelsWanted = *options.autoplay;
        g_autoplay->playChallenges = options.challenges;
        g_autoplay->report = [](const std::string& line) { std::cout << line << std::endl; };
        if (options.economy) g_autoplay->economy = go->AddComponent<EconomyPlayer>();
    }
    if (!options.show.empty()) {
        auto* go = engine::GameObject::Create("PageShow");
        engine::GameObject::DontDestroyOnLoad(go);
        auto* show = go->AddComponent<PageShow>();
        show->target = options.show;
        show->autoplay = g_autoplay;
    }
    return true;
}

int RunHeadless(const AppOptions& options) {
    auto& engine = engine::Engine::Get();
    if (!BootGame(options)) return 1;
    long frame = 0;
    int code = 0;
    while (!engine.quitRequested()) {
        if (options.frames && frame >= *options.frames) {
            if (g_autoplay && g_autoplay->outcome() == Autoplay::Outcome::Running) {
                std::cout << "autoplay: stopped after " << frame << " frames with " << g_autoplay->levelsWon() << "/"
                          << g_autoplay->levelsWanted << " levels won" << std::endl;
                code = 1;
            }
            engine.Quit();
        }
        if (g_autoplay && g_autoplay->outcome() != Autoplay::Outcome::Running) {
            code = g_autoplay->outcome() == Autoplay::Outcome::Won ? 0 : 1;
            engine.Quit();
        }
        if (engine.quitRequested()) break;
        const float step = 1.0f / 60.0f;
        engine.Tick(step, step);
        ++frame;
    }
    engine.Shutdown();
    engine::Log::Info("headless run ended after " + std::to_string(frame) + " frames");
    return code;
}

int RunReplay(const AppOptions& options) {
    std::string error;
    const std::string database =
        options.contentFile.empty() ? engine::Paths::ContentPath() + "/puzzle_database.json" : options.contentFile;
    std::optional<Session> session = SessionReplay::Load(options.replay, database, error);
    if (!session) {
        std::cerr << "watersort: --replay: " << error << "\n";
        return 2;
    }
    // Never the player's own folder: the session's starting record goes into a folder of its own.
    std::string dir = options.dataDir;
    if (dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "watersort-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "watersort: --replay: cannot make a data folder in " << std::filesystem::temp_directory_path() << "\n";
            return 1;
        }
        dir = pattern;
    }
    if (!SessionReplay::Prepare(*session, dir, error)) {
        std::cerr << "watersort: --replay: " << error << "\n";
        return 2;
    }
    AppOptions boot = options;
    boot.scene = session->scene;
    boot.debug = session->debug;
    boot.server = session->serverScenario ? dir + "/" + SessionReplay::kServerScenarioFile : std::string();
    if (!BootGame(boot)) return 1;
    SessionReplay::Play(*session);
    engine::Engine::Get().Shutdown();
    return 0;
}
