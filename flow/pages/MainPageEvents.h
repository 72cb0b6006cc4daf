#pragma once
// What other pages tell the main page.
#include "flow/core/Event.h"

namespace Events {
// A challenge level is being entered (always true): the main page hides its level title.
inline constexpr Event<bool> OnEnterChallengeLevel{"OnEnterChallengeLevel"};
// The extra-bottle button's interactivity; nothing raises it yet.
inline constexpr Event<bool> OnExtraBottleButton{"OnExtraBottleButton"};
}  // namespace Events
