#include "engine/core/AmbientClock.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine::AmbientClock {

bool StepsThisFrame(bool unscaled) {
    const double now = unscaled ? Time::unscaledTime() : Time::time();
    const double dt = unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!(dt > 0)) return false;
    return std::floor(now * kRate) != std::floor((now - dt) * kRate);
}

}  // namespace engine::AmbientClock
