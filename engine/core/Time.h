#pragma once
// Frame clock of the engine: scaled game time, unscaled time, real time since start-up.
namespace engine {

class Time {
public:
    static float deltaTime();             // scaled frame time of this frame
    static float unscaledDeltaTime();     // frame time ignoring the time scale
    static double time();                 // scaled seconds since start
    static double unscaledTime();         // unscaled seconds since start
    static double realtimeSinceStartup(); // real seconds (simulated in headless runs)
    static long frameCount();

    static float timeScale();
    static void setTimeScale(float s);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Called by the frame loop once per frame; realDt is wall time, unscaledDt the frame step.
    static void Advance(float unscaledDt, double realDt);
    // Back to a clean slate (tests).
    static void Reset();
};

}  // namespace engine
