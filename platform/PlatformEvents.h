#pragma once
// What the host platform's callbacks announce.
#include "flow/core/Event.h"

namespace Events {
// An interstitial advert opened (true) or closed (false).
inline constexpr Event<bool> OnInterstitialUpdate{"OnInterstitialUpdate"};
// The player answered the permission request.
inline constexpr Event<> OnPermissionUpdate{"OnPermissionUpdate"};
}  // namespace Events
