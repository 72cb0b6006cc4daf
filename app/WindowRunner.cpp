#include "app/WindowRunner.h"

#ifdef WATERSORT_HAS_WINDOW
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/HeldAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/sdl/GLRenderer.h"
#include "engine/core/ImmediateGui.h"
#include "engine/sdl/GuiLayer.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/ProgramCache.h"
#include "engine/sdl/Window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// What a windowed run keeps from frame to frame. It lives on the heap: in the browser the frames
// come from the page's animation callback, after main has returned.
class WindowRun {
public:
    WindowRun(const AppOptions& options, std::function<std::optional<int>()> finished)
        : options_(options),
          finished_(std::move(finished)),
          screenshot_(!options.screenshot.empty()),
          shotFrame_(std::max(1L, options.frames.value_or(1))) {}

    // Window, renderer, GUI, sound and the engine's hooks; false when the window or the renderer
    // cannot start.
    bool Open();
    void Boot(const std::function<void()>& bootGame);
    // One frame that started at the given time; false once the run is over.
    bool Step(Clock::time_point start);
    // Shuts the game down and closes everything; the exit code.
    int Close();

    bool screenshot() const { return screenshot_; }

private:
    void Render();
    void OpenSound();
    bool WriteScreenshot(std::string& error);

    AppOptions options_;
    std::function<std::optional<int>()> finished_;
    const bool screenshot_;
    const long shotFrame_;
    engine::sdl::Window window_;
    std::unique_ptr<engine::sdl::GLRenderer> renderer_;
    engine::sdl::GuiLayer gui_;
    long frame_ = 0;
    bool captured_ = false;
    int rc_ = 0;
    bool firstDrawn_ = false;
    long drawnFrames_ = 0;
    Clock::time_point last_ = Clock::now();
};

bool WindowRun::Open() {
    engine::sdl::WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.hidden = screenshot_;
    wo.vsync = !screenshot_;
    wo.stencil = engine::sdl::GLRenderer::NeedsScreenStencil();
    std::string error;
    if (!window_.Open(wo, error)) {
        std::cerr << "watersort: " << error << "\n";
        return false;
    }
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    // Programs linked in an earlier run are loaded back instead of compiled (see ProgramCache).
    engine::sdl::ProgramCache::SetDirectory(engine::sdl::ProgramCache::DefaultDirectory());
#endif
    renderer_ = std::make_unique<engine::sdl::GLRenderer>();
    if (!renderer_->ok()) {
        std::cerr << "watersort: the renderer cannot start (see the log)\n";
        return false;
    }
    if (!gui_.Open(error)) engine::Log::Warning("No immediate-mode GUI: " + error);
    // The sound device opens after the first frame (in a browser it takes some 36 ms); what the
    // game asks for meanwhile is held.
    engine::Audio::SetBackend(std::make_unique<engine::HeldAudioBackend>());
    engine::Engine& e = engine::Engine::Get();
    e.SetInputHook([this] { window_.PollEvents(); });
    e.SetRenderHook([this] { Render(); });
    return true;
}

void WindowRun::Render() {
    const bool shot = screenshot_ && frame_ == shotFrame_;
    // A frame equal to the one on screen is not drawn again: an idle board costs next to
    // nothing. The screenshot's frame, an uncovered window and an open debug console (its
    // frame rate and log change every frame) are always drawn.
    const bool changed = renderer_->PrepareFrame();
    if (!changed && !shot && !window_.TakeExposed() && !engine::ImmediateGui::HasPasses()) return;
    renderer_->BeginFrame();
    renderer_->DrawScene();
    gui_.Draw();
    if (shot) {
        // Read back before the swap: afterwards the back buffer is undefined.
        std::string error;
        if (!WriteScreenshot(error)) {
            std::cerr << "watersort: " << error << "\n";
            rc_ = 1;
        } else {
            captured_ = true;
            engine::Log::Info("screenshot of frame " + std::to_string(frame_) + " written to " + options_.screenshot);
        }
    }
    renderer_->EndFrame();
    window_.Swap();
    ++drawnFrames_;
    if (!firstDrawn_) {
        firstDrawn_ = true;
        engine::Log::Info("first frame drawn");
        OpenSound();
    }
}

void WindowRun::OpenSound() {
    std::string error;
    std::unique_ptr<engine::IAudioBackend> device;
    if (auto audio = std::make_unique<engine::sdl::MixerAudio>(); audio->Open("", error)) {
        engine::Log::Info("Audio on the " + audio->driver() + " driver");
        device = std::move(audio);
    } else {
        engine::Log::Warning("Audio unavailable: " + error);
        device = std::make_unique<engine::SilentAudioBackend>();
    }
    const auto* held = dynamic_cast<const engine::HeldAudioBackend*>(&engine::Audio::Backend());
    engine::Audio::SetBackend(held ? held->HandOver(std::move(device)) : std::move(device));
}

// A strip of rows at a time: the frame is never held whole, in the reader's buffer or the encoder's.
bool WindowRun::WriteScreenshot(std::string& error) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    constexpr int kStrip = 32;
    std::vector<std::uint8_t> strip(static_cast<size_t>(w) * kStrip * 4);
    engine::sdl::PngFile png;
    if (!png.Open(options_.screenshot, w, h, error)) return false;
    for (int top = 0; top < h; top += kStrip) {
        const int rows = std::min(kStrip, h - top);
        if (!renderer_->ReadRows(top, rows, strip.data())) {
            error = "cannot read the frame back";
            return false;
        }
        if (!png.WriteRows(strip.data(), rows, error)) return false;
    }
    return png.Close(error);
}

void WindowRun::Boot(const std::function<void()>& bootGame) {
    try {
        bootGame();
    } catch (const std::exception& ex) {
        std::cerr << "watersort: start-up failed: " << ex.what() << "\n";
        engine::Engine::Get().Quit();
        rc_ = 1;
    }
    last_ = Clock::now();
}

bool WindowRun::Step(Clock::time_point start) {
    ++frame_;
    float dt;
    double real;
    if (screenshot_) {
        dt = 1.0f / 60.0f;
        real = dt;
    } else {
        real = std::chrono::duration<double>(start - last_).count();
        last_ = start;
        // A long stall (a dragged window, a debugger) must not make the game jump.
        dt = static_cast<float>(std::min(real, 0.1));
    }
    engine::Engine::Get().Tick(dt, real);
    if (screenshot_ && frame_ >= shotFrame_) return false;
    if (!screenshot_ && finished_) {
        if (auto code = finished_()) {
            rc_ = rc_ ? rc_ : *code;
            return false;
        }
    }
    if (!screenshot_ && options_.frames && frame_ >= *options_.frames) return false;
    return true;
}

int WindowRun::Close() {
    engine::Engine& e = engine::Engine::Get();
    engine::Log::Info("frames drawn: " + std::to_string(drawnFrames_) + " of " + std::to_string(frame_));
#ifndef __EMSCRIPTEN__
    // The sound device's close waits for its thread to play out the buffers in flight (5-9 ms on
    // the dummy driver): done beside the game's shutdown and the renderer's, and over before the
    // window closes (SDL counts its subsystems without a lock). The shutdown's sounds go nowhere.
    std::thread sound([device = engine::Audio::TakeBackend()]() mutable { device.reset(); });
#endif
    e.Shutdown();
    e.SetInputHook(nullptr);
    e.SetRenderHook(nullptr);
    engine::Audio::SetBackend(nullptr);
    if (renderer_ && renderer_->glErrors() > 0)
        engine::Log::Error("GL errors in this run: " + std::to_string(renderer_->glErrors()));
    gui_.Close();
    renderer_.reset();
#ifndef __EMSCRIPTEN__
    sound.join();
#endif
    window_.Close();
    if (screenshot_ && !captured_ && rc_ == 0) {
        std::cerr << "watersort: the run ended before frame " << shotFrame_ << "; no screenshot written\n";
        rc_ = 1;
    }
    return rc_;
}

#ifdef __EMSCRIPTEN__
// The browser calls this once per animation frame; the page hears the exit code when it ends.
void BrowserFrame(void* arg) {
    auto* run = static_cast<WindowRun*>(arg);
    if (!engine::Engine::Get().quitRequested() && run->Step(Clock::now())) return;
    emscripten_cancel_main_loop();
    const int code = run->Close();
    delete run;
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, code);
}
#endif

}  // namespace

int RunWindow(const AppOptions& options, const std::function<void()>& bootGame,
              const std::function<std::optional<int>()>& finished) {
    auto run = std::make_unique<WindowRun>(options, finished);
    if (!run->Open()) return 1;
    run->Boot(bootGame);
#ifdef __EMSCRIPTEN__
    // The page's own frame pacing; main returns and the runtime stays for the callbacks.
    emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, false);
    return 0;
#else
    engine::Engine& e = engine::Engine::Get();
    while (!e.quitRequested()) {
        const auto start = Clock::now();
        if (!run->Step(start)) break;
        if (!run->screenshot()) {
            // Paced by the clock, not by the swap: a frame left undrawn has no swap to wait on.
            int fps = engine::Time::targetFrameRate();
            if (fps <= 0) fps = 60;
            std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
        }
    }
    return run->Close();
#endif
}
#endif
