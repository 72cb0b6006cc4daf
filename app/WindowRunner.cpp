#include "app/WindowRunner.h"

#ifdef WATERSORT_HAS_WINDOW
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdl/GLRenderer.h"
#include "engine/core/ImmediateGui.h"
#include "engine/sdl/GuiLayer.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/Window.h"

int RunWindow(const AppOptions& options, const std::function<void()>& bootGame,
              const std::function<std::optional<int>()>& finished) {
    using Clock = std::chrono::steady_clock;
    const bool screenshot = !options.screenshot.empty();
    const long shotFrame = std::max(1L, options.frames.value_or(1));

    engine::sdl::Window window;
    engine::sdl::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.hidden = screenshot;
    wo.vsync = !screenshot;
    std::string error;
    if (!window.Open(wo, error)) {
        std::cerr << "watersort: " << error << "\n";
        return 1;
    }
    auto renderer = std::make_unique<engine::sdl::GLRenderer>();
    if (!renderer->ok()) {
        std::cerr << "watersort: the renderer cannot start (see the log)\n";
        return 1;
    }
    engine::sdl::GuiLayer gui;
    if (!gui.Open(error)) engine::Log::Warning("No immediate-mode GUI: " + error);
    auto audio = std::make_unique<engine::sdl::MixerAudio>();
    if (audio->Open("", error)) {
        engine::Log::Info("Audio on the " + audio->driver() + " driver");
        engine::Audio::SetBackend(std::move(audio));
    } else {
        engine::Log::Warning("Audio unavailable: " + error);
    }

    engine::Engine& e = engine::Engine::Get();
    long frame = 0;
    bool captured = false;
    int rc = 0;
    e.SetInputHook([&] { window.PollEvents(); });
    bool firstDrawn = false;
    long drawnFrames = 0;
    e.SetRenderHook([&] {
        const bool shot = screenshot && frame == shotFrame;
        // A frame equal to the one on screen is not drawn again: an idle board costs next to
        // nothing. The screenshot's frame, an uncovered window and an open debug console (its
        // frame rate and log change every frame) are always drawn.
        const bool changed = renderer->PrepareFrame();
        if (!changed && !shot && !window.TakeExposed() && !engine::ImmediateGui::HasPasses()) return;
        renderer->BeginFrame();
        renderer->DrawScene();
        gui.Draw();
        if (shot) {
            // Read back before the swap: afterwards the back buffer is undefined.
            std::vector<std::uint8_t> pixels;
            int w = 0, h = 0;
            std::string writeError;
            if (!renderer->ReadPixels(pixels, w, h)) {
                std::cerr << "watersort: cannot read the frame back\n";
                rc = 1;
            } else if (!engine::sdl::WritePng(options.screenshot, pixels, w, h, writeError)) {
                std::cerr << "watersort: " << writeError << "\n";
                rc = 1;
            } else {
                captured = true;
                engine::Log::Info("screenshot of frame " + std::to_string(frame) + " written to " + options.screenshot);
            }
        }
        renderer->EndFrame();
        window.Swap();
        ++drawnFrames;
        if (!firstDrawn) {
            firstDrawn = true;
            engine::Log::Info("first frame drawn");
        }
    });

    try {
        bootGame();
    } catch (const std::exception& ex) {
        std::cerr << "watersort: start-up failed: " << ex.what() << "\n";
        e.Quit();
        rc = 1;
    }

    auto last = Clock::now();
    while (!e.quitRequested()) {
        ++frame;
        float dt;
        double real;
        auto start = Clock::now();
        if (screenshot) {
            dt = 1.0f / 60.0f;
            real = dt;
        } else {
            real = std::chrono::duration<double>(start - last).count();
            last = start;
            // A long stall (a dragged window, a debugger) must not make the game jump.
            dt = static_cast<float>(std::min(real, 0.1));
        }
        e.Tick(dt, real);
        if (screenshot && frame >= shotFrame) break;
        if (!screenshot && finished) {
            if (auto code = finished()) {
                rc = rc ? rc : *code;
                break;
            }
        }
        if (!screenshot && options.frames && frame >= *options.frames) break;
        if (!screenshot) {
            // Paced by the clock, not by the swap: a frame left undrawn has no swap to wait on.
            int fps = engine::Time::targetFrameRate();
            if (fps <= 0) fps = 60;
            std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
        }
    }
    engine::Log::Info("frames drawn: " + std::to_string(drawnFrames) + " of " + std::to_string(frame));
    e.Shutdown();
    e.SetInputHook(nullptr);
    e.SetRenderHook(nullptr);
    engine::Audio::SetBackend(nullptr);
    if (renderer->glErrors() > 0) engine::Log::Error("GL errors in this run: " + std::to_string(renderer->glErrors()));
    gui.Close();
    renderer.reset();
    window.Close();
    if (screenshot && !captured && rc == 0) {
        std::cerr << "watersort: the run ended before frame " << shotFrame << "; no screenshot written\n";
        rc = 1;
    }
    return rc;
}
#endif
