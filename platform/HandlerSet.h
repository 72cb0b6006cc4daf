#pragma once
// The handler set of this build: desktop handlers (canned replies, simulated adverts) by
// default, the Android handlers when configured with -DWATERSORT_HANDLERS=Android. Fixed at
// build time; the facades take their handlers from here in Init and nowhere else.
#include "platform/IAdsHandler.h"
#include "platform/IAnalyticsHandler.h"
#include "platform/IPlatformHandler.h"

namespace Quorlen::Tools::HandlerSet {

// Each yields the single instance of the bound handler, creating its scene object if needed.
IPlatformHandler* PlatformHandler();
IAdsHandler* AdsHandler();
IAnalyticsHandler* AnalyticsHandler();

}  // namespace Quorlen::Tools::HandlerSet
