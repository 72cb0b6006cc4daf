#include "rewards/InfoPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"
#include "flow/services/ColorAid.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AppManager;
using Quorlen::Tools::BannerPos;

void InfoPage::Awake() {
    rect_ = engine::AsRect(transform());
    motion_.Attach(this);
    if (closeBtn) closeBtn->onClick.AddListener(this, &InfoPage::OnCloseClick);
    if (soundBtn) soundBtn->onClick.AddListener(this, &InfoPage::OnSoundBtnClick);
    if (colorAidBtn) colorAidBtn->onClick.AddListener(this, &InfoPage::OnColorAidClick);
    if (userProtocol) userProtocol->onClick.AddListener(this, &InfoPage::OnUserProtocolClick);
    if (privacyPolicy) privacyPolicy->onClick.AddListener(this, &InfoPage::OnPrivacyPolicyClick);
    if (shopBtn) shopBtn->onClick.AddListener(this, &InfoPage::OnUserCenterClick);
    if (versionCode) versionCode->text = engine::Services::ApplicationVersion();
}

void InfoPage::OnDestroy() { motion_.Kill(); }

bool InfoPage::IsAnimating() const { return motion_.moving(); }

void InfoPage::OnOpen() {
    motion_.Open(kFadeInSeconds, kScaleInSeconds);

    if (kefuInfo) kefuInfo->SetActive(false);
    ShowSoundState();
    ShowColorAidState();
    AdsManager::HideBanner();
    if (pIdText) pIdText->text = "PId " + AppManager::PId();
    if (playerIdText) playerIdText->text = "PlayerId " + AppManager::PlayerId();
    if (GameController::CurLevelIndex() > kAdvertAboveLevel) AdsManager::ShowInterstitial("In_Level");
}

void InfoPage::OnClose() {
    // Hidden however it was closed: the next opening starts from nothing again.
    motion_.Hide();
    if (GameController::CurLevelIndex() > kAdvertAboveLevel) AdsManager::ShowBanner("", BannerPos::Bottom);
}

void InfoPage::OnCloseClick() {
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    motion_.Shrink(kCloseSeconds, [] { UIController::Close(UIPageId::Info); }, true);
}

void InfoPage::OnSoundBtnClick() {
    AudioController::ToggleSound(!AudioController::SoundEnabled());
    // Reads the state back from the controller, so the picture shows what is in force, not what
    // was requested.
    ShowSoundState();
}

void InfoPage::ShowSoundState() {
    if (!soundImage) return;
    const engine::Sprite* picture = AudioController::SoundEnabled() ? soundOn : soundOff;
    soundImage->sprite = picture;
}

void InfoPage::OnColorAidClick() {
    AudioController::PlaySound("Click");
    ColorAid::Toggle(!ColorAid::Enabled());
    ShowColorAidState();
}

void InfoPage::ShowColorAidState() {
    if (colorAidImage) colorAidImage->sprite = ColorAid::Enabled() ? switchOn : switchOff;
}

void InfoPage::OnUserProtocolClick() {
    AudioController::PlaySound("Click");
    AppManager::ShowUserProtocolDetail();
}

void InfoPage::OnPrivacyPolicyClick() {
    AudioController::PlaySound("Click");
    AppManager::ShowPrivacyPolicyDetail();
}

void InfoPage::OnUserCenterClick() {
    AudioController::PlaySound("Open");
    // The shop is opened without closing this page here.
    UIController::Open(UIPageId::Shop);
}
