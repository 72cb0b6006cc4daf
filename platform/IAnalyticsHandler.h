#pragma once
// The analytics service, as a handler of the bound set serves it.
#include <string>

#include "platform/AppConfigs.h"

namespace Quorlen::Tools {

class IAnalyticsHandler {
public:
    virtual ~IAnalyticsHandler() = default;

    virtual void Init(const AppConfigs* appConfigs) = 0;
    virtual void OnLevelStart(int levelIndex) = 0;
    // itemIndex: 1 restart, 2 undo, 3 extra bottle.
    virtual void OnLevelUseItem(int levelIndex, int itemIndex) = 0;
    virtual void OnLevelFinish(int levelId, float coinCount, float cashCount) = 0;
    virtual void OnRedpackShow(const std::string& redpackType, int result, float cashCount) = 0;
    virtual void OnCoinChanged(int changeCount) = 0;
    virtual void OnTotalCashChanged(float changeCount) = 0;
    virtual void OnThemeChanged(int index) = 0;
    virtual void OnBottleChanged(int index) = 0;
    virtual void OnCapChanged(int index) = 0;
};

}  // namespace Quorlen::Tools
