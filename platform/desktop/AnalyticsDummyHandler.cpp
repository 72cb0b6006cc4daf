#include "platform/desktop/AnalyticsDummyHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "flow/core/StaticReset.h"

namespace Quorlen::Tools {

void AnalyticsDummyHandler::Init(const AppConfigs* /*appConfigs*/) { engine::Log::Info("Init"); }

void AnalyticsDummyHandler::OnLevelStart(int levelIndex) {
    engine::Log::Info("OnLevelStart " + std::to_string(levelIndex));
}

void AnalyticsDummyHandler::OnLevelFinish(int levelId, float /*coinCount*/, float /*cashCount*/) {
    engine::Log::Info("OnLevelFinish " + std::to_string(levelId));
}

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AnalyticsDummyHandler", &Quorlen::Tools::AnalyticsDummyHandler::ResetForTests};
}  // namespace
