#pragma once
// The analytics handler on the phone: events and user properties go to the host's
// ThinkingAnalytics calls. Until the host reports its game service ready (OnVxGameInitted)
// only coin and cash changes are sent; the rest are lost.
#include <string>

#include "engine/jni/JavaClass.h"
#include "platform/HandlerObject.h"
#include "platform/IAnalyticsHandler.h"

namespace Quorlen::Tools {

class AnalyticsVivoHandler : public HandlerObject<AnalyticsVivoHandler>, public IAnalyticsHandler {
public:
    static constexpr const char* kObjectName = "AnalyticsVivoHandler";
    using Properties = engine::java::StringMap;

    void Init(const AppConfigs* appConfigs) override;
    void OnLevelStart(int levelIndex) override;
    void OnLevelUseItem(int levelIndex, int itemIndex) override;
    void OnLevelFinish(int levelId, float coinCount, float cashCount) override;
    void OnRedpackShow(const std::string& redpackType, int result, float cashCount) override;
    void OnCoinChanged(int changeCount) override;
    void OnTotalCashChanged(float changeCount) override;
    void OnThemeChanged(int index) override;
    void OnBottleChanged(int index) override;
    void OnCapChanged(int index) override;

    // Sending; null stands for an absent map. Nothing is sent for an empty event name or key, or
    // an absent or empty map.
    void TASDKTrack(const std::string& key, const Properties* properties);
    void TASDKUserSet(const std::string& key, float value);
    void TASDKUserAdd(const std::string& key, float value);
    void TASDKUserSetOnce(const Properties* properties);
    void TASDKUserSet(const Properties* properties);
    void TASDKUserAdd(const Properties* properties);

    // Reused for each event, cleared before it is filled.
    Properties propertiesCache;
    static inline engine::java::JavaClass mainActivity;

    static void ResetStatics() { mainActivity = engine::java::JavaClass(); }

private:
    // The cache, cleared and filled with the entries.
    const Properties* Fill(std::initializer_list<Properties::value_type> entries);
    void SendMap(const char* hostMethod, const Properties* properties);
};

}  // namespace Quorlen::Tools
