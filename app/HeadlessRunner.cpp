#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

bool BootGame(const AppOptions& options) {
    std::string error;
    if (GameScenes::RegisterAndLoad(options.contentFile, error)) return true;
    std::cerr << "watersort: " << error << "\n";
    return false;
}

int RunHeadless(const AppOptions& options) {
    auto& engine = engine::Engine::Get();
    if (!BootGame(options)) return 1;
    long frame = 0;
    while (!engine.quitRequested()) {
        if (options.frames && frame >= *options.frames) engine.Quit();
        if (engine.quitRequested()) break;
        const float step = 1.0f / 60.0f;
        engine.Tick(step, step);
        ++frame;
    }
    engine.Shutdown();
    engine::Log::Info("headless run ended after " + std::to_string(frame) + " frames");
    return 0;
}
