/*
 * Runs the settings page: its opening and closing animation, its two switches, its links and the
 * adverts around it. A click on the close button only starts the shrink; when that completes, the
 * page manager is asked to close the page, and OnClose then resets it. The switches keep no state
 * here: each click changes the service, and the picture is drawn from what the service then
 * reports.
 */
#include "rewards/InfoPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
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
    canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::CanvasGroup>();
    if (closeBtn) closeBtn->onClick.AddListener(this, &InfoPage::OnCloseClick);
    if (soundBtn) soundBtn->onClick.AddListener(this, &InfoPage::OnSoundBtnClick);
    if (colorAidBtn) colorAidBtn->onClick.AddListener(this, &InfoPage::OnColorAidClick);
    if (userProtocol) userProtocol->onClick.AddListener(this, &InfoPage::OnUserProtocolClick);
    if (privacyPolicy) privacyPolicy->onClick.AddListener(this, &InfoPage::OnPrivacyPolicyClick);
    if (shopBtn) shopBtn->onClick.AddListener(this, &InfoPage::OnUserCenterClick);
    if (versionCode) versionCode->text = engine::Services::ApplicationVersion();
    // Hidden from the start, so the first opening grows from nothing just as later ones do after
    // OnClose.
    transform()->setLocalScale({0, 0, 0});
    canvasGroup_->alpha = 0;
}

// The fade's lambdas use the canvas group through a raw pointer, so they must stop before the page
// is gone.
void InfoPage::OnDestroy() { KillTweens(); }

void InfoPage::KillTweens() {
    if (fade_) fade_->Kill();
    if (scale_) scale_->Kill();
}

// True while either tween is active and unfinished; a tween never created counts as not animating.
bool InfoPage::IsAnimating() const {
    return (fade_ && fade_->IsActive() && !fade_->IsComplete()) || (scale_ && scale_->IsActive() && !scale_->IsComplete());
}

void InfoPage::OnOpen() {
    closing_ = false;
    // Stops a fade or shrink left from an earlier close, whose completion would otherwise close
    // the page just opened.
    KillTweens();
    engine::CanvasGroup* group = canvasGroup_;
    fade_ = engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                               kFadeInSeconds, group)
                ->SetUpdate(true);
    scale_ = engine::DOScale(transform(), 1.0f, kScaleInSeconds)->SetUpdate(true);

    if (kefuInfo) kefuInfo->SetActive(false);
    // Both pictures are refreshed on every opening, since the settings may have changed while the
    // page was hidden.
    ShowSoundState();
    ShowColorAidState();
    AdsManager::HideBanner();
    if (pIdText) pIdText->text = "PId " + AppManager::PId();
    if (playerIdText) playerIdText->text = "PlayerId " + AppManager::PlayerId();
    // Indices 0 and 1 show no interstitial; index 2, the third level, is the first that does.
    if (GameController::CurLevelIndex() > kAdvertAboveLevel) AdsManager::ShowInterstitial("In_Level");
}

void InfoPage::OnClose() {
    // Hidden however it was closed: the next opening starts from nothing again.
    KillTweens();
    transform()->setLocalScale({0, 0, 0});
    if (canvasGroup_) canvasGroup_->alpha = 0;
    closing_ = false;
    // The same threshold as on opening: in the first two levels the banner is hidden but not
    // brought back from here.
    if (GameController::CurLevelIndex() > kAdvertAboveLevel) AdsManager::ShowBanner("", BannerPos::Bottom);
}

void InfoPage::OnCloseClick() {
    // Further clicks during the shrink are ignored; otherwise each would replay the sound and
    // restart the animation, delaying the close.
    if (closing_) return;
    closing_ = true;
    AudioController::PlaySound("Click");
    KillTweens();
    engine::CanvasGroup* group = canvasGroup_;
    fade_ = engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
                               kCloseSeconds, group)
                ->SetUpdate(true);
    // Closing waits for this tween, not the fade. Both last kCloseSeconds, so the page is gone
    // from view by then.
    scale_ = engine::DOScale(transform(), 0.0f, kCloseSeconds)->SetUpdate(true)->OnComplete([] {
        UIController::Close(UIPageId::Info);
    });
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
