/*
 * Boots the game and, for runs without a window, drives it frame by frame to an exit code.
 * BootGame loads the scenes first, then adds helper objects for autoplay and page opening, which
 * are kept across scene loads. RunHeadless ticks the engine until something asks it to quit,
 * watching the autoplay's outcome through the pointer BootGame stored.
 */
#include "app/HeadlessRunner.h"

#include <iostream>
#include <optional>

#include "app/PageOpener.h"
#include "app/assembly/GameScenes.h"
#include "debug/Autoplay.h"
#include "debug/EconomyPlayer.h"
#include "debug/PageShow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Set by BootGame and not owned here; stays null without --autoplay.
Autoplay* g_autoplay = nullptr;
}

const Autoplay* BootedAutoplay() { return g_autoplay; }

bool BootGame(const AppOptions& options) {
    std::string error;
    if (!GameScenes::RegisterAndLoad(options.contentFile, error, {options.scene, options.debug})) {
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
        if (!options.show.empty()) {
            auto* show = go->AddComponent<PageShow>();
            show->target = options.show;
            show->autoplay = g_autoplay;
        }
    }
    if (!options.openPage.empty()) {
        std::optional<UIPageId> page;
        // Compares the name with each page's own, case included. An unknown name fails the boot
        // although the scene has already been loaded.
        for (int i = 1; i < kUIPageIdCount; ++i)  // Splash has no page
            if (options.openPage == UIPageIdName(static_cast<UIPageId>(i))) page = static_cast<UIPageId>(i);
        if (!page) {
            std::cerr << "watersort: --open-page: there is no page '" << options.openPage << "' (names as Wallet, Record)\n";
            return false;
        }
        auto* go = engine::GameObject::Create("PageOpener");
        engine::GameObject::DontDestroyOnLoad(go);
        go->AddComponent<PageOpener>()->page = *page;
    }
    return true;
}

int RunHeadless(const AppOptions& options) {
    auto& engine = engine::Engine::Get();
    if (options.autoplay) engine::Log::SetEchoMinimum(engine::LogLevel::Warning);
    if (!BootGame(options)) return 1;
    long frame = 0;
    int code = 0;
    while (!engine.quitRequested()) {
        // Checked before the tick, so --frames N runs exactly N ticks and --frames 0 runs none.
        // Reaching the limit with autoplay still running gives exit code 1.
        if (options.frames && frame >= *options.frames) {
            if (g_autoplay && g_autoplay->outcome() == Autoplay::Outcome::Running) {
                std::cout << "autoplay: stopped after " << frame << " frames with " << g_autoplay->levelsWon() << "/"
                          << g_autoplay->levelsWanted << " levels won" << std::endl;
                code = 1;
            }
            engine.Quit();
        }
        // Also checked before the tick. If the outcome is settled when the frame limit is reached,
        // it still decides the code: 0 for Won, 1 for any other end.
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
