#include "platform/android/AdsVivoHandler.h"

#include "engine/core/Log.h"
#include "engine/jni/HostMessages.h"
#include "platform/PlatformEvents.h"
#include "flow/core/StaticReset.h"
#include "platform/android/MainActivityClass.h"

namespace Quorlen::Tools {
namespace {
void Say(const std::string& what) { engine::Log::Info("AdsVivoHandler " + what); }
}  // namespace

// Ties each host message name to a member function. The names are matched as text, so renaming one
// here without the host side would lose that message.
void AdsVivoHandler::Awake() {
    using engine::java::HostMessages;
    const struct {
        const char* name;
        void (AdsVivoHandler::*method)();
    } callbacks[] = {
        {"OnRewardVideoWatched", &AdsVivoHandler::OnRewardVideoWatched},
        {"OnInterstitialOpen", &AdsVivoHandler::OnInterstitialOpen},
        {"OnInterstitialClosed", &AdsVivoHandler::OnInterstitialClosed},
        {"OnInterVideoOpened", &AdsVivoHandler::OnInterVideoOpened},
        {"OnInterVideoClosed", &AdsVivoHandler::OnInterVideoClosed},
    };
    // Each registered function holds a raw pointer to this handler, which is why OnDestroy must
    // unregister them. The message text is ignored, as these callbacks take no arguments.
    for (const auto& c : callbacks)
        HostMessages::Register(kObjectName, c.name, [this, method = c.method](const std::string&) { (this->*method)(); });
}

void AdsVivoHandler::OnDestroy() {
    // Done before the base class unbinds the handler, so no message can be routed to an object
    // that is going away.
    engine::java::HostMessages::Unregister(kObjectName);
    HandlerObject<AdsVivoHandler>::OnDestroy();
}

// The configuration is not used here. The class binding is static, so it is shared and outlives a
// single handler until ResetStatics.
void AdsVivoHandler::Init(const AppConfigs* /*appConfigs*/) {
    Say("Init");
    mainActivity = engine::java::JavaClass(kMainActivityClass);
}

void AdsVivoHandler::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    Say("ShowBanner " + sceneId);
    // The position travels as the text "Bottom" or "Top", not as the enumeration's number.
    mainActivity.CallStatic("ShowBanner", {sceneId, BannerPosName(bannerPos)});
}

void AdsVivoHandler::HideBanner() {
    Say("HideBanner");
    mainActivity.CallStatic("HideBanner");
}

void AdsVivoHandler::ShowInterstitial(const std::string& sceneId) {
    Say("ShowInterstitial " + sceneId);
    // The host method has a different name from ours; IsInterstitialReady asks about the same host
    // advert.
    mainActivity.CallStatic("ShowNativeOrImageInter", {sceneId});
}

void AdsVivoHandler::ShowFullScreenVideo(const std::string& sceneId) {
    Say("ShowFullScreenVideo " + sceneId);
    // Paired on the host with IsNativeOrIntersReady, which IsFullScreenVideoReady calls.
    mainActivity.CallStatic("ShowNativeOrInters", {sceneId});
}

bool AdsVivoHandler::IsRewardVideoReady() {
    Say("IsRewardVideoReady");
    return mainActivity.CallStaticBool("IsRewardVideoReady");
}

// The id, callback and serial are stored before the host is called, so a reply that arrives at
// once already finds them. A second request replaces a callback still waiting, which then never
// runs.
void AdsVivoHandler::ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) {
    rewardVideoId_ = sceneId;
    rewardedVideoCallback = std::move(callback);
    // Lets OnRewardVideoWatched tell whether its reward started another video, even one with the
    // same scene id.
    ++videoSerial_;
    Say("ShowRewardVideo " + sceneId);
    mainActivity.CallStatic("ShowRewardVideo", {sceneId});
}

void AdsVivoHandler::ConfirmPermission() {
    Say("ConfirmPermission");
    mainActivity.CallStatic("ConfirmPermission");
}

void AdsVivoHandler::HideLogo() {
    Say("HideLogo");
    mainActivity.CallStatic("HideLogo");
}

bool AdsVivoHandler::IsInterstitialReady() {
    Say("IsInterstitialReady");
    return mainActivity.CallStaticBool("IsNativeOrImageInterReady");
}

bool AdsVivoHandler::IsFullScreenVideoReady() {
    Say("IsFullScreenVideoReady");
    return mainActivity.CallStaticBool("IsNativeOrIntersReady");
}

bool AdsVivoHandler::IsFloatReady() {
    Say("IsFloatReady");
    return mainActivity.CallStaticBool("IsFloatReady");
}

void AdsVivoHandler::ShowFloat(const std::string& sceneId) {
    Say("ShowFloat " + sceneId);
    mainActivity.CallStatic("ShowFloat", {sceneId});
}

void AdsVivoHandler::HideFloat() {
    Say("HideFloat");
    mainActivity.CallStatic("HideFloat");
}

bool AdsVivoHandler::IsNativeAdReady() {
    Say("IsNativeAdReady");
    return mainActivity.CallStaticBool("IsNativeAdReady");
}

void AdsVivoHandler::ShowNativeAd(const std::string& id, int x, int y, int width, int height) {
    // Asks the host first, so a call made too early shows nothing; the caller is not told.
    if (!IsNativeAdReady()) return;
    Say("ShowNativeAd " + id);
    mainActivity.CallStatic("ShowNativeAd", {id, x, y, width, height});
}

void AdsVivoHandler::HideNativeAd() {
    Say("HideNativeAd");
    mainActivity.CallStatic("HideNativeAd");
}

// Host callbacks ----------------------------------------------------------------------------------

void AdsVivoHandler::OnRewardVideoWatched() {
    engine::Log::Info("OnRewardVideoWatched");
    // Taken out before the call: a reward that starts another video keeps that video's callback
    // and id.
    RewardedVideoCallback reward = std::move(rewardedVideoCallback);
    // A moved-from function has no guaranteed state, so it is emptied explicitly. A repeated
    // message then finds no callback and grants nothing.
    rewardedVideoCallback = nullptr;
    // If the serial is 4 and the reward starts another video, it becomes 5 and the new video's id
    // is kept. If it is still 4, the finished video's id is cleared.
    const unsigned serial = videoSerial_;
    if (reward) reward();
    if (videoSerial_ == serial) rewardVideoId_.clear();
}

void AdsVivoHandler::OnInterstitialOpen() {
    engine::Log::Info("OnInterstitialOpen");
    // The mask page covers the game while the advert is up (it listens; the handler knows no pages).
    Events::OnInterstitialUpdate.Broadcast(true);
}

void AdsVivoHandler::OnInterstitialClosed() {
    engine::Log::Info("OnInterstitialClosed");
    Events::OnInterstitialUpdate.Broadcast(false);
}

// Only logged: unlike the interstitial messages, the two for inter videos broadcast nothing.
void AdsVivoHandler::OnInterVideoOpened() { engine::Log::Info("OnInterVideoOpened"); }

void AdsVivoHandler::OnInterVideoClosed() { engine::Log::Info("OnInterVideoClosed"); }

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AdsVivoHandler", [] {
    Quorlen::Tools::AdsVivoHandler::ResetForTests();
    Quorlen::Tools::AdsVivoHandler::ResetStatics();
}};
}  // namespace
