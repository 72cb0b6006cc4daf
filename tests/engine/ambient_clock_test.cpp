#include <gtest/gtest.h>

#include "engine/core/AmbientClock.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Steps in two seconds of frames, for frame rates and time scales: the clock's rate whatever the
// frame rate above it, every frame below it, none while the game clock stands (the unscaled one
// goes on).
TEST(AmbientClockTest, StepsAtItsRateOnTheClockAsked) {
    struct Case {
        int fps;
        float timeScale;
        bool unscaled;
        int steps;
    } cases[] = {
        {60, 1, false, 40}, {120, 1, false, 40}, {30, 1, false, 40}, {10, 1, false, 20},
        {60, 2, false, 80}, {60, 0, false, 0},   {60, 0, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, time scale " << c.timeScale << (c.unscaled ? ", unscaled" : ""));
        Time::Reset();
        Time::setTimeScale(c.timeScale);
        const float dt = 1.0f / static_cast<float>(c.fps);
        int steps = 0;
        for (int i = 0; i < 2 * c.fps; ++i) {
            Time::Advance(dt, dt);
            steps += AmbientClock::StepsThisFrame(c.unscaled);
        }
        EXPECT_NEAR(steps, c.steps, 1);
    }
    Time::Reset();
}

}  // namespace
