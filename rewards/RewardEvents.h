#pragma once
// Between the reward pages.
#include "flow/core/Event.h"

namespace Events {
// The cash the settle page shows for the envelope (the red envelope page on closing; the wallet
// with 0 after a withdrawal while the settle page is open).
inline constexpr Event<double> OnRedEnvelopeInSettleUpdate{"OnRedEnvelopeInSettleUpdate"};
// The settle page worked out the wallet's content; the wallet page redraws it.
inline constexpr Event<> OnWalletUpdate{"OnWalletUpdate"};
}  // namespace Events
