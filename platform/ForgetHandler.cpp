/*
 * Clears whichever facade pointer refers to a handler that is being destroyed, leaving the
 * pointers to other handlers alone.
 */
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "platform/HandlerObject.h"

namespace Quorlen::Tools {

void ForgetHandler(const engine::Component* handler) {
    if (!handler) return;
    // The cast gives null when the component does not implement the interface. That would equal an
    // unbound facade pointer, hence the second test.
    if (dynamic_cast<const IPlatformHandler*>(handler) == AppManager::platformHandler && AppManager::platformHandler)
        AppManager::platformHandler = nullptr;
    if (dynamic_cast<const IAdsHandler*>(handler) == AdsManager::adsHandler && AdsManager::adsHandler)
        AdsManager::adsHandler = nullptr;
    if (dynamic_cast<const IAnalyticsHandler*>(handler) == AnalyticsManager::analyticsHandler &&
        AnalyticsManager::analyticsHandler)
        AnalyticsManager::analyticsHandler = nullptr;
}

}  // namespace Quorlen::Tools
