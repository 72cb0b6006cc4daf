#include "platform/AppManager.h"

#include "engine/core/Log.h"
#include "flow/core/StaticReset.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/HandlerSet.h"

namespace Quorlen::Tools {
namespace {

// Calls before Init find no handler. Rather than crash, say so; requests answer "no reply" so a
// waiting caller is not left hanging.
bool Bound(const char* operation) {
    if (AppManager::platformHandler) return true;
    engine::Log::Error(std::string("AppManager ") + operation + " called before AppManager.Init");
    return false;
}

}  // namespace

void AppManager::Init() {
    platformHandler = HandlerSet::PlatformHandler();
    // A failed load leaves this empty and start-up goes on; Load has already logged the reason.
    appConfigs = AppConfigs::Load().value;
    // Points into the static appConfigs, so it stays valid only until that is reset. Null tells
    // the handlers that no configuration was loaded.
    const AppConfigs* configs = appConfigs ? &*appConfigs : nullptr;
    platformHandler->Init(configs);
    AdsManager::Init(configs);
    AnalyticsManager::Init(configs);
}

// An empty result can mean that Init has not run, which the log then shows.
std::string AppManager::PId() { return Bound("PId") ? platformHandler->PId() : std::string(); }
std::string AppManager::PlayerId() { return Bound("PlayerId") ? platformHandler->PlayerId() : std::string(); }
std::string AppManager::WeChatName() { return Bound("WeChatName") ? platformHandler->WeChatName() : std::string(); }

void AppManager::ExitGame() {
    if (Bound("ExitGame")) platformHandler->ExitGame();
}
void AppManager::GotoMarket() {
    if (Bound("GotoMarket")) platformHandler->GotoMarket();
}
void AppManager::ShowUserProtocolDetail() {
    if (Bound("ShowUserProtocolDetail")) platformHandler->ShowUserProtocolDetail();
}
void AppManager::ShowPrivacyPolicyDetail() {
    if (Bound("ShowPrivacyPolicyDetail")) platformHandler->ShowPrivacyPolicyDetail();
}
// Has no callback, so an update sent before Init is dropped with just the log entry.
void AppManager::UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) {
    if (Bound("UpdatePlayerData")) platformHandler->UpdatePlayerData(maxLevel, totalCash, addAdCount);
}

void AppManager::GetPlayerData(GetPlayerDataCallback callback) {
    // The callback is moved only on the bound path, so the other branch still holds it and can
    // answer at once, before this method returns.
    if (Bound("GetPlayerData")) platformHandler->GetPlayerData(std::move(callback));
    else if (callback) callback(false, std::nullopt);
}
void AppManager::GetWithdrawConfig(GetWithdrawConfigCallback callback) {
    if (Bound("GetWithdrawConfig")) platformHandler->GetWithdrawConfig(std::move(callback));
    else if (callback) callback(false, std::nullopt);
}
void AppManager::GetWithdrawRecord(GetWithdrawRecordCallback callback) {
    if (Bound("GetWithdrawRecord")) platformHandler->GetWithdrawRecord(std::move(callback));
    else if (callback) callback(false, std::nullopt);
}
void AppManager::Withdraw(int degree, float cash, WithdrawCallback callback) {
    if (Bound("Withdraw")) platformHandler->Withdraw(degree, cash, std::move(callback));
    else if (callback) callback(false, std::nullopt);
}

// Clears the pointer without destroying the handler, which belongs to its scene object.
void AppManager::ResetForTests() {
    platformHandler = nullptr;
    appConfigs.reset();
}

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AppManager", &Quorlen::Tools::AppManager::ResetForTests};
}  // namespace
