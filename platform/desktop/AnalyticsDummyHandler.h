#pragma once
// The analytics handler off the phone: a few events go to the log, the rest are dropped.
#include "platform/HandlerObject.h"
#include "platform/IAnalyticsHandler.h"

namespace Quorlen::Tools {

class AnalyticsDummyHandler : public HandlerObject<AnalyticsDummyHandler>, public IAnalyticsHandler {
public:
    static constexpr const char* kObjectName = "AnalyticsDummyHandler";

    void Init(const AppConfigs* appConfigs) override;
    void OnLevelStart(int levelIndex) override;
    void OnLevelUseItem(int, int) override {}
    void OnLevelFinish(int levelId, float coinCount, float cashCount) override;
    void OnRedpackShow(const std::string&, int, float) override {}
    void OnCoinChanged(int) override {}
    void OnTotalCashChanged(float) override {}
    void OnThemeChanged(int) override {}
    void OnBottleChanged(int) override {}
    void OnCapChanged(int) override {}
};

}  // namespace Quorlen::Tools
