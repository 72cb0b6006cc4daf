#include "flow/pages/ProtocolPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "pagekit/PageLayout.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AppManager;

void ProtocolPage::Awake() {
    // Buttons that were not bound are skipped, so the fields must be filled before Awake runs; a
    // button bound later would get no listener.
    if (btnAgree) btnAgree->onClick.AddListener(this, &ProtocolPage::OnAgreeClick);
    if (btnRefuse) btnRefuse->onClick.AddListener(this, &ProtocolPage::OnRefuseClick);
    if (btnProtocal) btnProtocal->onClick.AddListener(this, &ProtocolPage::OnProtocalClick);
    if (btnPrivacy) btnPrivacy->onClick.AddListener(this, &ProtocolPage::OnPrivacyClick);
}

void ProtocolPage::OnAgreeClick() {
    AudioController::PlaySound("Click");
    AdsManager::ConfirmPermission();
    RecordManager::RecordData().PrivacyAgree = true;
    RecordManager::Save();
    gameObject()->SetActive(false);
    // The hidden page runs no routines of its own, so the delay runs on the tween clock. The
    // page manager forgets the page when it goes.
    engine::GameObject* self = gameObject();
    engine::Tweens::DelayedCall(kDestroySeconds, [self] { engine::GameObject::Destroy(self); })->SetTarget(transform());
}

void ProtocolPage::OnRefuseClick() {
    AudioController::PlaySound("Click");
    if (info) info->SetActive(true);
    StartRoutine(HideInfoLater());
}

engine::Routine ProtocolPage::HideInfoLater() {
    co_await engine::WaitForSeconds(kInfoSeconds);
    ForbidInfo();
}

void ProtocolPage::ForbidInfo() {
    if (info) info->SetActive(false);
    engine::Log::Info("info invoke");
}

void ProtocolPage::OnProtocalClick() {
    AudioController::PlaySound("Click");
    AppManager::ShowUserProtocolDetail();
}
void ProtocolPage::OnPrivacyClick() {
    AudioController::PlaySound("Click");
    AppManager::ShowPrivacyPolicyDetail();
}

void ConsentGate::Start() {
    if (!RecordManager::RecordData().PrivacyAgree) UIController::Open(UIPageId::Protocal);
}

void ProtocolPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("AgreeButton", btnAgree);
    layout.Bind("RefuseButton", btnRefuse);
    layout.Bind("ProtocolButton", btnProtocal);
    layout.Bind("PrivacyButton", btnPrivacy);
    layout.Bind("Info", info);
}

UIBasePage* ProtocolPage::Template(engine::GameObject* parent) {
    ProtocolPage* page = PageLayout::Build<ProtocolPage>(parent);
    // Activation comes after Build has bound the fields, because Awake reads them.
    page->gameObject()->SetActive(true);
    return page;
}
