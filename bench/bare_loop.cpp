// The floor every window figure is compared with: a bare SDL2 + OpenGL ES 3.0 program that opens
// a window like the game's (same attributes, same GL path: GLX on X11), clears it and swaps, nothing else.
//   bench_bare_loop [--frames N] [--size WxH] [--vsync]
// Prints "first frame drawn" once the first frame is swapped (the start-up timer waits for it)
// and at the end "bare loop: N frames, median X ms".
#include <SDL.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    int frames = 600, width = 720, height = 1280;
    bool vsync = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--vsync")) vsync = true;
        else {
            std::fprintf(stderr, "usage: bench_bare_loop [--frames N] [--size WxH] [--vsync]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The game's window has no stencil of its own (it draws masks into its kept frame).
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    GLsync inFlight[2] = {nullptr, nullptr};
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        auto start = std::chrono::steady_clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Like the game: at most two frames in flight, so that a driver that never presents
        // cannot queue frames without bound.
        GLsync& oldest = inFlight[f % 2];
        if (oldest) {
            glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            glDeleteSync(oldest);
        }
        oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        SDL_GL_SwapWindow(window);
        if (f == 0) {
            std::printf("first frame drawn\n");
            std::fflush(stdout);
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (GLsync f : inFlight)
        if (f) glDeleteSync(f);
    std::sort(times.begin(), times.end());
    std::printf("bare loop: %d frames, median %.3f ms\n", frames, times.empty() ? 0.0 : times[times.size() / 2]);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
