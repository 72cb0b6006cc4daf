#include "platform/desktop/AdsDummyHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/core/StaticReset.h"
#include "platform/desktop/AdsDummyCanvas.h"
#include "platform/desktop/AdsDummyController.h"

namespace Quorlen::Tools {
namespace {
// Draws anew on each call, so two probes in a row may disagree, and a true answer reserves
// nothing. The probe text is only the log prefix.
bool CoinFlip(const char* probe) {
    bool ready = engine::Random::Range(0, 2) == 1;
    engine::Log::Info(std::string(probe) + (ready ? "True" : "False"));
    return ready;
}
}  // namespace

void AdsDummyHandler::Init(const AppConfigs* /*appConfigs*/) {
    engine::GameObject* overlay = InstantiateAdsDummyCanvas();
    adsDummyController = overlay->GetComponent<AdsDummyController>();
}

void AdsDummyHandler::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    engine::Log::Info("ShowBanner " + sceneId + " " + BannerPosName(bannerPos));
    if (adsDummyController) adsDummyController->ShowBanner(bannerPos);
}

void AdsDummyHandler::HideBanner() {
    engine::Log::Info("HideBanner");
    if (adsDummyController) adsDummyController->HideBanner();
}

void AdsDummyHandler::ShowInterstitial(const std::string& sceneId) {
    engine::Log::Info("ShowInterstitial " + sceneId);
    if (adsDummyController) adsDummyController->ShowInterstitial();
}

void AdsDummyHandler::ShowFullScreenVideo(const std::string& sceneId) {
    engine::Log::Info("ShowFullScreenVideo " + sceneId);
    if (adsDummyController) adsDummyController->ShowInterstitial();
}

void AdsDummyHandler::ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) {
    engine::Log::Info("ShowRewardVideo " + sceneId);
    rewardVideoId_ = sceneId;
    rewardedVideoCallback = std::move(callback);
    // Lets OnRewardVideoWatched notice that a new video was started while the reward was running.
    ++videoSerial_;
    if (adsDummyController) adsDummyController->ShowRewardedVideo();
}

void AdsDummyHandler::OnRewardVideoWatched() {
    engine::Log::Info("OnRewardVideoWatched");
    // Taken out before the call: a reward that starts another video keeps that video's callback
    // and id instead of losing them to the clean-up below.
    RewardedVideoCallback reward = std::move(rewardedVideoCallback);
    // HasWaitingReward reads this member, so it must be truly empty while the reward runs, which
    // the move alone does not guarantee.
    rewardedVideoCallback = nullptr;
    const unsigned serial = videoSerial_;
    if (reward) reward();
    // If the count was 1 and the reward showed another video, it is now 2 and the new id stays.
    // Comparing ids instead would miss a second video with the same scene id. The old id remains
    // readable during the reward, as it is cleared only here.
    if (videoSerial_ == serial) rewardVideoId_.clear();
}

void AdsDummyHandler::ConfirmPermission() { engine::Log::Info("ConfirmPermission"); }

void AdsDummyHandler::HideLogo() { engine::Log::Info("HideLogo"); }

bool AdsDummyHandler::IsInterstitialReady() { return CoinFlip("IsInterstitialReady "); }
bool AdsDummyHandler::IsFullScreenVideoReady() { return CoinFlip("IsFullScreenVideoReady "); }
bool AdsDummyHandler::IsNativeAdReady() { return CoinFlip("IsNativeAdReady "); }

// The id is only logged; the overlay has a single native panel, so a second call moves and resizes
// that one.
void AdsDummyHandler::ShowNativeAd(const std::string& id, int x, int y, int width, int height) {
    engine::Log::Info("ShowNativeAd " + id);
    if (adsDummyController) adsDummyController->ShowNativeAd(x, y, width, height);
}

void AdsDummyHandler::HideNativeAd() {
    engine::Log::Info("HideNativeAd");
    if (adsDummyController) adsDummyController->CloseNativeAd();
}

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AdsDummyHandler", &Quorlen::Tools::AdsDummyHandler::ResetForTests};
}  // namespace
