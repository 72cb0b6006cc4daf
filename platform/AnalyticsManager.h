/*
 * Offers static event methods over one shared handler pointer, so game code can report events
 * without holding an object or knowing which handler is in use.
 */
#pragma once
// The analytics facade. Events sent before Init have no handler and are dropped quietly.
#include <string>

#include "platform/AppConfigs.h"
#include "platform/IAnalyticsHandler.h"

namespace Quorlen::Tools {

class AnalyticsManager {
public:
    static void Init(const AppConfigs* appConfigs);
    static void OnLevelStart(int levelIndex);
    static void OnLevelUseItem(int levelIndex, int itemIndex);
    static void OnLevelFinish(int levelIndex, float coinCount, float cashCount);
    static void OnRedpackShow(const std::string& redpackType, int result, float cashCount);
    static void OnCoinChanged(int changeCount);
    static void OnTotalCashChanged(float changeCount);
    static void OnThemeChanged(int index);
    static void OnBottleChanged(int index);
    static void OnCapChanged(int index);

    // Null until Init. The pointer is raw, and this class does not delete the handler.
    static inline IAnalyticsHandler* analyticsHandler = nullptr;

    // Puts the facade back to its state before Init, so later events are dropped again.
    static void ResetForTests() { analyticsHandler = nullptr; }
};

}  // namespace Quorlen::Tools
