#include "platform/AnalyticsManager.h"

#include "flow/core/StaticReset.h"
#include "platform/HandlerSet.h"

namespace Quorlen::Tools {

// The pointer is set before the handler's own Init runs, so an event sent from within that Init
// would already be forwarded.
void AnalyticsManager::Init(const AppConfigs* appConfigs) {
    analyticsHandler = HandlerSet::AnalyticsHandler();
    analyticsHandler->Init(appConfigs);
}

// Unlike the calls of AdsManager, an unbound event leaves nothing in the log.
void AnalyticsManager::OnLevelStart(int levelIndex) {
    if (analyticsHandler) analyticsHandler->OnLevelStart(levelIndex);
}
void AnalyticsManager::OnLevelUseItem(int levelIndex, int itemIndex) {
    if (analyticsHandler) analyticsHandler->OnLevelUseItem(levelIndex, itemIndex);
}
void AnalyticsManager::OnLevelFinish(int levelIndex, float coinCount, float cashCount) {
    if (analyticsHandler) analyticsHandler->OnLevelFinish(levelIndex, coinCount, cashCount);
}
void AnalyticsManager::OnRedpackShow(const std::string& redpackType, int result, float cashCount) {
    if (analyticsHandler) analyticsHandler->OnRedpackShow(redpackType, result, cashCount);
}
void AnalyticsManager::OnCoinChanged(int changeCount) {
    if (analyticsHandler) analyticsHandler->OnCoinChanged(changeCount);
}
void AnalyticsManager::OnTotalCashChanged(float changeCount) {
    if (analyticsHandler) analyticsHandler->OnTotalCashChanged(changeCount);
}
void AnalyticsManager::OnThemeChanged(int index) {
    if (analyticsHandler) analyticsHandler->OnThemeChanged(index);
}
void AnalyticsManager::OnBottleChanged(int index) {
    if (analyticsHandler) analyticsHandler->OnBottleChanged(index);
}
void AnalyticsManager::OnCapChanged(int index) {
    if (analyticsHandler) analyticsHandler->OnCapChanged(index);
}

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AnalyticsManager", &Quorlen::Tools::AnalyticsManager::ResetForTests};
}  // namespace
