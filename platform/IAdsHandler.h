#pragma once
// The advert network, as a handler of the bound set serves it.
#include <string>

#include "platform/AppConfigs.h"
#include "platform/BannerPos.h"
#include "platform/ServiceCallbacks.h"

namespace Quorlen::Tools {

class IAdsHandler {
public:
    virtual ~IAdsHandler() = default;

    virtual void Init(const AppConfigs* appConfigs) = 0;
    virtual void ShowBanner(const std::string& sceneId, BannerPos bannerPos) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(const std::string& sceneId) = 0;
    virtual void ShowFullScreenVideo(const std::string& sceneId) = 0;
    virtual bool IsRewardVideoReady() = 0;
    // The callback runs once if the video is watched to the end; a failed or closed video never
    // calls back.
    virtual void ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) = 0;
    virtual void ConfirmPermission() = 0;
    virtual void HideLogo() = 0;
};

}  // namespace Quorlen::Tools
