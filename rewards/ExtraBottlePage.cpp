#include "rewards/ExtraBottlePage.h"

#include "board/BottlesManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "pagekit/ButtonClick.h"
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
    motion_.Attach(this);
    if (clickBtn) {
        clickBtn->onClick.AddListener(this, &ExtraBottlePage::OnClick);
        _clickBtnScript = clickBtn->gameObject()->GetComponent<ButtonClick>();
    }
    if (returnBtn) returnBtn->onClick.AddListener(this, &ExtraBottlePage::Close);
}

void ExtraBottlePage::OnDestroy() { motion_.Kill(); }

void ExtraBottlePage::OnOpen() {
    motion_.Open(0.5f, 0.3f);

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
    // The level is reported counted from one, so index 4 is sent as 5.
    AnalyticsManager::OnLevelUseItem(GameController::CurLevelIndex() + 1, 3);
    RecordData& record = RecordManager::RecordData();
    record.totalADNum += 1;
    // Saved after the count is raised, so the stored record includes this video.
    RecordManager::Save();
    // One watched video is reported to the server once, as the local count rises once.
    AppManager::UpdatePlayerData(record.CurLevelIndex(), static_cast<float>(record.CashPool()), true);
}

void ExtraBottlePage::Close() {
    AudioController::PlaySound("Click");
    motion_.Shrink(0.3f, [] { UIController::Close(UIPageId::ExtraBottle); });
}

void ExtraBottlePage::OnReturn() {
    AudioController::PlaySound("Click");
    UIController::Close(UIPageId::ExtraBottle);
}
