#pragma once
// The advert facade. Interstitials and full-screen videos share one pacing timer on real time
// (at most one per 30 s, none in the first 30 s); HideAds silences banners and interstitials but
// never rewarded videos.
#include <string>

#include "platform/AppConfigs.h"
#include "platform/BannerPos.h"
#include "platform/IAdsHandler.h"

namespace Quorlen::Tools {

class AdsManager {
public:
    static bool HideAds() { return hideAds; }
    // Changed only from the debug console.
    static void SetHideAds(bool hide) { hideAds = hide; }

    static void Init(const AppConfigs* appConfigs);
    static void ShowBanner(const std::string& sceneId, BannerPos bannerPos);
    static void HideBanner();
    static void ShowInterstitial(const std::string& sceneId);
    static void ShowFullScreenVideo(const std::string& sceneId);
    static bool IsRewardVideoReady();
    static void ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback rewardedVideoCallback);
    static void ConfirmPermission();
    static void HideLogo();

    static inline IAdsHandler* adsHandler = nullptr;
    static inline float interLastShowTime = 0;    // real seconds since start-up
    static inline float interTimeInterval = 30;

    static void ResetForTests();

private:
    // Stamps the timer and says yes when an interstitial-type advert may be shown now.
    static bool PassInterPacing();
    static inline bool hideAds = false;
};

}  // namespace Quorlen::Tools
