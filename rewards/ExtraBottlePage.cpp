#include "rewards/ExtraBottlePage.h"

#include "board/BottlesManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/ButtonClick.h"
#include "flow/services/AudioController.h"
#include "flow/services/Loc.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;

void ExtraBottlePage::Awake() {
    canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::CanvasGroup>();
    transform()->setLocalScale({0, 0, 0});
    canvasGroup_->alpha = 0;
    if (clickBtn) {
        clickBtn->onClick.AddListener(this, &ExtraBottlePage::OnClick);
        _clickBtnScript = clickBtn->gameObject()->GetComponent<ButtonClick>();
    }
    if (returnBtn) returnBtn->onClick.AddListener(this, &ExtraBottlePage::Close);
}

void ExtraBottlePage::OnDestroy() {
    for (engine::TweenPtr* t : {&fadeTween_, &scaleTween_, &closeTween_})
        if (*t) (*t)->Kill();
}

void ExtraBottlePage::OnOpen() {
    if (closeTween_) closeTween_->Kill();
    for (engine::TweenPtr* t : {&fadeTween_, &scaleTween_})
        if (*t) (*t)->Kill();
    engine::CanvasGroup* group = canvasGroup_;
    fadeTween_ = engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.5f)
                     ->SetUpdate(true);
    scaleTween_ = engine::DOScale(transform(), 1.0f, 0.3f)->SetUpdate(true);

    const bool full = static_cast<int>(BottlesManager::bottleControllers.size()) > kMaxBottlesForOffer;
    const bool noVideo = !AdsManager::IsRewardVideoReady();
    const bool forbidden = full || noVideo || BottlesManager::ExtraEmptyBottleGetted;
    // The grey button says why it is grey.
    if (forbidText)
        forbidText->text = Loc::Get(BottlesManager::ExtraEmptyBottleGetted ? "idt_ExtraBottleUsed"
                                    : full                                 ? "idt_ExtraBottleBoardFull"
                                                                           : "idt_ExtraBottleNoVideo");
    if (_clickBtnScript) {
        if (forbidden) _clickBtnScript->BtnForbid();
        else _clickBtnScript->BtnActive();
    }
}

void ExtraBottlePage::OnClick() {
    AudioController::PlaySound("Click");
    AdsManager::ShowRewardVideo("level", &ExtraBottlePage::GrantBottle);
    UIController::Close(UIPageId::ExtraBottle);
}

void ExtraBottlePage::GrantBottle() {
    BottlesManager::AddEmptyBottle();
    AnalyticsManager::OnLevelUseItem(GameController::CurLevelIndex() + 1, 3);
    RecordData& record = RecordManager::RecordData();
    record.totalADNum += 1;
    RecordManager::Save();
    // One watched video is reported to the server once, as the local count rises once.
    AppManager::UpdatePlayerData(record.CurLevelIndex(), static_cast<float>(record.CashPool()), true);
}

void ExtraBottlePage::Close() {
    AudioController::PlaySound("Click");
    if (closeTween_) closeTween_->Kill();
    closeTween_ = engine::DOScale(transform(), 0.0f, 0.3f)->SetUpdate(true)->OnComplete([] {
        UIController::Close(UIPageId::ExtraBottle);
    });
}

void ExtraBottlePage::OnReturn() {
    AudioController::PlaySound("Click");
    UIController::Close(UIPageId::ExtraBottle);
}
