#pragma once
// What the board announces to the pages above it.
#include "flow/core/Event.h"

namespace Events {
// No move is left on the board (always true).
inline constexpr Event<bool> OnNoSteps{"OnNoSteps"};
}  // namespace Events
