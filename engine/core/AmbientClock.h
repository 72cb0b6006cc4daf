#pragma once
// Ambient effects (bubbles in the water, a pulsing badge) move on a shared clock of kRate steps a
// second instead of every frame: a screen where only they move then has frames that change
// nothing, which are not drawn, and all of them step on the same frames.
namespace engine::AmbientClock {

inline constexpr double kRate = 20;

// Whether this frame is one of the clock's steps: the game clock (the unscaled one when asked)
// passed into a new 1/kRate slot during the frame. A stopped clock takes no steps.
bool StepsThisFrame(bool unscaled = false);

}  // namespace engine::AmbientClock
