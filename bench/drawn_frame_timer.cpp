// The drawn frame against the bare loop, measured in one process on one window: blocks of bare
// frames (clear and swap) alternate with blocks of game frames on the 14-bottle board with seven
// pours in flight, and the medians of each are compared. Then the CPU time of idle seconds on
// the board at rest against as many seconds of pours, both paced at 60 frames a second.
//   bench_drawn_frame [--rounds N] [--seconds S] [--frames-only]   (--frames-only: no idle seconds)
//   bench_drawn_frame --screenshots DIR   the main page at the first level, the 14-bottle board at
//                                        rest and with pours in flight, as PNGs (seeded: the same
//                                        pixels every run, for checking a renderer change)
// SDL_VIDEODRIVER picks the driver (offscreen when unset; run under xvfb-run with x11).
#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "bench/support/BusyBoard.h"
#include "bench/support/ThreadCpu.h"
#include "board/BubbleRise.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/sdl/GLRenderer.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/Window.h"
#include "flow/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The bare loop's frame on the same window, with the same two frames in flight as the game.
struct BareFrame {
    GLsync inFlight[2] = {nullptr, nullptr};
    long n = 0;
    void Run(engine::sdl::Window& window, int w, int h) {
        glViewport(0, 0, w, h);
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glStencilMask(0xFF);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        GLsync& oldest = inFlight[n++ % 2];
        if (oldest) {
            glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            glDeleteSync(oldest);
        }
        oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        window.Swap();
    }
    ~BareFrame() {
        for (GLsync f : inFlight)
            if (f) glDeleteSync(f);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 12, block = 20;
    double seconds = 10;
    bool framesOnly = false;  // the drawn frame only, not the idle seconds
    std::string shots;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--screenshots") && i + 1 < argc) shots = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--frames-only")) framesOnly = true;
        else {
            std::fprintf(stderr, "usage: bench_drawn_frame [--rounds N] [--seconds S] [--frames-only] | --screenshots DIR\n");
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::sdl::Window window;
    engine::sdl::WindowOptions wo;
    wo.width = 720;
    wo.height = 1280;
    wo.hidden = true;
    wo.vsync = false;
    wo.stencil = engine::sdl::GLRenderer::NeedsScreenStencil();
    std::string error;
    if (!window.Open(wo, error)) {
        std::fprintf(stderr, "bench_drawn_frame: %s\n", error.c_str());
        return 1;
    }
    {
        auto renderer = std::make_unique<engine::sdl::GLRenderer>();
        if (!renderer->ok()) return 1;
        engine::Engine& e = engine::Engine::Get();
        int drawn = 0;
        long drawCalls = 0;  // summed over the frames drawn
        std::string shotFile;  // written by the next drawn frame
        bool shotFailed = false;
        auto hook = [&] {
            if (!renderer->PrepareFrame() && shotFile.empty()) return;
            renderer->BeginFrame();
            renderer->DrawScene();
            if (!shotFile.empty()) {
                std::vector<std::uint8_t> rgba;
                int w = 0, h = 0;
                std::string why;
                if (!renderer->ReadPixels(rgba, w, h) || !engine::sdl::WritePng(shotFile, rgba, w, h, why)) {
                    std::fprintf(stderr, "bench_drawn_frame: cannot write %s %s\n", shotFile.c_str(), why.c_str());
                    shotFailed = true;
                }
                shotFile.clear();
            }
            renderer->EndFrame();
            window.Swap();
            ++drawn;
            drawCalls += renderer->drawCalls();
        };
        auto shoot = [&](const std::string& name) {
            shotFile = shots + "/" + name;
            benchsupport::Step(1);
        };
        auto shutDown = [&] {
            e.Shutdown();
            e.SetRenderHook(nullptr);
            renderer.reset();
            window.Close();
        };
        if (!shots.empty()) engine::Random::Seed(20261225);
        auto atMainPage = [&] {
            if (shots.empty()) return;
            e.SetRenderHook(hook);
            shoot("main_page_level.png");
        };
        if (!benchsupport::BootBusyBoard(error, atMainPage)) {
            std::fprintf(stderr, "bench_drawn_frame: %s\n", error.c_str());
            return 1;
        }
        // After the boot: its clean slate drops every hook.
        e.SetRenderHook(hook);
        if (!shots.empty()) {
            shoot("board14_pouring.png");
            for (int i = 0; i < 600 && benchsupport::BottlesInFlight() > 0; ++i) benchsupport::Step(1);
            benchsupport::Step(240);
            shoot("board14_rest.png");
            shutDown();
            return shotFailed ? 1 : 0;
        }
        benchsupport::Step(30);  // first draws upload the textures
        BareFrame bare;
        std::vector<double> game, floor;
        double gameCpu = 0, floorCpu = 0;
        long inFlight = 0, calls = 0, samples = 0;
        const engine::sdl::GLRenderer::Redraws before = renderer->redraws();
        for (int r = 0; r < rounds; ++r) {
            double c0 = CpuSeconds();
            for (int i = 0; i < block; ++i) {
                auto t = Clock::now();
                bare.Run(window, window.width(), window.height());
                floor.push_back(Ms(Clock::now() - t));
            }
            double c1 = CpuSeconds();
            for (int i = 0; i < block; ++i) {
                benchsupport::KeepSevenPoursInFlight();
                auto t = Clock::now();
                benchsupport::Step(1);
                game.push_back(Ms(Clock::now() - t));
                inFlight += benchsupport::BottlesInFlight();
                calls += renderer->drawCalls();
                ++samples;
            }
            glFinish();
            double c2 = CpuSeconds();
            floorCpu += c1 - c0;
            gameCpu += c2 - c1;
        }
        const engine::sdl::GLRenderer::Redraws after = renderer->redraws();
        double g = Median(game), b = Median(floor);
        const double n = static_cast<double>(rounds * block);
        std::printf("drawn frame CPU: %.3f ms, bare loop %.3f ms, ratio %.2f (all threads, the GL driver's too)\n", gameCpu * 1000 / n,
                    floorCpu * 1000 / n, floorCpu > 0 ? gameCpu / floorCpu : 0);
        std::printf("drawn frame: %.3f ms, bare loop %.3f ms, ratio %.2f (%d frames each; %.1f bottles in flight, %.1f draw calls)\n", g,
                    b, b > 0 ? g / b : 0, rounds * block, static_cast<double>(inFlight) / static_cast<double>(samples),
                    static_cast<double>(calls) / static_cast<double>(samples));
        const long kept = after.kept - before.kept;
        std::printf("redrawn: %.1f %% of the screen a frame, %ld of %ld frames whole\n",
                    kept > 0 ? 100 * (after.share - before.share) / static_cast<double>(kept) : 100.0, after.whole - before.whole, kept);

        if (framesOnly) {
            shutDown();
            return 0;
        }
        // Idle against animated, paced as the window runner paces.
        auto paced = [&](bool animate) {
            const int frames = static_cast<int>(seconds * 60);
            drawn = 0;
            double cpu = CpuSeconds();
            auto next = Clock::now();
            for (int i = 0; i < frames; ++i) {
                if (animate) benchsupport::KeepSevenPoursInFlight();
                benchsupport::Step(1);
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
            return std::pair<double, int>(CpuSeconds() - cpu, drawn);
        };
        for (int i = 0; i < 600 && benchsupport::BottlesInFlight() > 0; ++i) benchsupport::Step(1);
        benchsupport::Step(240);  // let every settling animation run out
        auto [busyCpu, busyDrawn] = paced(true);
        for (int i = 0; i < 600 && benchsupport::BottlesInFlight() > 0; ++i) benchsupport::Step(1);
        benchsupport::Step(240);
        // The main page as it is: the challenge buttons' red points pulse for ever.
        const engine::sdl::GLRenderer::Redraws pageBefore = renderer->redraws();
        drawCalls = 0;
        auto [pageCpu, pageDrawn] = paced(false);
        const double pageShare = renderer->redraws().share - pageBefore.share;
        const long pageCalls = drawCalls;
        // Nothing moving at all: the red points and the bubbles in the water put away.
        int hidden = 0;
        while (engine::GameObject* dot = engine::GameObject::Find("RedPoint")) {
            dot->SetActive(false);
            ++hidden;
        }
        for (BubbleRise* rise : engine::FindObjectsOfType<BubbleRise>(true)) {
            rise->setEnabled(false);  // they stay where they are
            ++hidden;
        }
        benchsupport::Step(180);  // what was fading out has gone
        auto [idleCpu, idleDrawn] = paced(false);
        std::printf("idle CPU: %.3f s for %.0f s at rest with nothing moving (%d frames drawn; %d red points hidden and bubble sets stopped), animated %.3f s (%d "
                    "drawn), ratio %.3f\n",
                    idleCpu, seconds, idleDrawn, hidden, busyCpu, busyDrawn, busyCpu > 0 ? idleCpu / busyCpu : 0);
        std::printf("main page CPU: %.3f s for %.0f s of the main page at rest, its red points pulsing and bubbles rising (%d frames drawn, %.1f %% of the screen "
                    "and %.1f draw calls each), ratio %.3f to animated\n",
                    pageCpu, seconds, pageDrawn, pageDrawn > 0 ? 100 * pageShare / pageDrawn : 0, pageDrawn > 0 ? static_cast<double>(pageCalls) / pageDrawn : 0,
                    busyCpu > 0 ? pageCpu / busyCpu : 0);

        // Level changes in the window, drawn: the main thread's CPU in the frame that builds the
        // next level and in the second after it (new textures and texts are made then).
        constexpr int kChanges = 20;
        int over = 0;
        double worstChange = 0;
        int level = GameController::CurLevelIndex();
        for (int k = 0; k < kChanges; ++k) {
            level = level + 1 < 1000 ? level + 1 : 10;
            double c = benchsupport::ThreadCpuMs();
            GameController::StartLevel(level);
            benchsupport::Step(1);
            double worst = benchsupport::ThreadCpuMs() - c;
            for (int i = 0; i < 60; ++i) {
                c = benchsupport::ThreadCpuMs();
                benchsupport::Step(1);
                worst = std::max(worst, benchsupport::ThreadCpuMs() - c);
            }
            over += worst > 4;
            worstChange = std::max(worstChange, worst);
        }
        std::printf("level change in a window: %d of %d over 4 ms, worst %.2f ms (main thread CPU, drawn)\n", over, kChanges, worstChange);
        shutDown();
    }
    return 0;
}
