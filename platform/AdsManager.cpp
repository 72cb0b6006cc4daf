#include "platform/AdsManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/core/StaticReset.h"
#include "platform/HandlerSet.h"

namespace Quorlen::Tools {
namespace {

bool Bound(const char* operation) {
    if (AdsManager::adsHandler) return true;
    engine::Log::Error(std::string("AdsManager ") + operation + " called before AdsManager.Init");
    return false;
}

}  // namespace

void AdsManager::Init(const AppConfigs* appConfigs) {
    adsHandler = HandlerSet::AdsHandler();
    adsHandler->Init(appConfigs);
}

void AdsManager::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    if (hideAds) return;
    if (Bound("ShowBanner")) adsHandler->ShowBanner(sceneId, bannerPos);
}

// Does not look at hideAds, so a banner already showing can still be taken down after the switch
// is set.
void AdsManager::HideBanner() {
    if (Bound("HideBanner")) adsHandler->HideBanner();
}

bool AdsManager::PassInterPacing() {
    // Real time, so double game speed does not bring adverts closer together.
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // With the starting values, a request at 29 s is refused; one at 31 s passes and blocks the
    // next until 61 s.
    if (now - interLastShowTime < interTimeInterval) return false;
    interLastShowTime = now;
    return true;
}

void AdsManager::ShowInterstitial(const std::string& sceneId) {
    // Checked before the timer, because PassInterPacing stamps it: a hidden or unbound request
    // must not use up the interval.
    if (hideAds || !Bound("ShowInterstitial")) return;
    if (PassInterPacing()) adsHandler->ShowInterstitial(sceneId);
}

void AdsManager::ShowFullScreenVideo(const std::string& sceneId) {
    if (hideAds || !Bound("ShowFullScreenVideo")) return;
    if (PassInterPacing()) adsHandler->ShowFullScreenVideo(sceneId);
}

bool AdsManager::IsRewardVideoReady() { return Bound("IsRewardVideoReady") && adsHandler->IsRewardVideoReady(); }

void AdsManager::ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback rewardedVideoCallback) {
    if (!Bound("ShowRewardVideo")) return;
    // One video pays once: a network that reports the same reward twice must not grant it twice.
    auto paid = std::make_shared<bool>(false);
    adsHandler->ShowRewardVideo(sceneId, [paid, callback = std::move(rewardedVideoCallback)] {
        if (*paid) {
            engine::Log::Warning("AdsManager ShowRewardVideo: a second reward for one video is ignored");
            return;
        }
        *paid = true;
        if (callback) callback();
    });
}

void AdsManager::ConfirmPermission() {
    if (Bound("ConfirmPermission")) adsHandler->ConfirmPermission();
}

void AdsManager::HideLogo() {
    if (Bound("HideLogo")) adsHandler->HideLogo();
}

void AdsManager::ResetForTests() {
    adsHandler = nullptr;
    interLastShowTime = 0;
    interTimeInterval = 30;
    hideAds = false;
}

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AdsManager", &Quorlen::Tools::AdsManager::ResetForTests};
}  // namespace
