/*
 * Holds one process-wide clock that Advance moves on and the getters read, so their values stay
 * the same between two calls.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaled = 0, real = 0;
    long frames = 0;
    float scale = 1;
    int fps = 60;
};
Clock g_clock;
}  // namespace

float Time::deltaTime() { return g_clock.delta; }
float Time::unscaledDeltaTime() { return g_clock.unscaledDelta; }
double Time::time() { return g_clock.time; }
double Time::unscaledTime() { return g_clock.unscaled; }
double Time::realtimeSinceStartup() { return g_clock.real; }
long Time::frameCount() { return g_clock.frames; }
float Time::timeScale() { return g_clock.scale; }
// A negative scale becomes 0, which halts game time instead of turning it back.
void Time::setTimeScale(float s) { g_clock.scale = s < 0 ? 0 : s; }
int Time::targetFrameRate() { return g_clock.fps; }
void Time::setTargetFrameRate(int fps) { g_clock.fps = fps; }

void Time::Advance(float unscaledDt, double realDt) {
    g_clock.unscaledDelta = unscaledDt;
    // A step of 0.02 at scale 0.5 adds 0.01 to game time and 0.02 to unscaled time.
    g_clock.delta = unscaledDt * g_clock.scale;
    g_clock.unscaled += unscaledDt;
    g_clock.time += g_clock.delta;
    g_clock.real += realDt;
    ++g_clock.frames;
}

// Also puts the time scale and the target frame rate back to their defaults.
void Time::Reset() { g_clock = Clock{}; }

}  // namespace engine
