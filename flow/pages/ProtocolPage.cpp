#include "flow/pages/ProtocolPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/Loc.h"
#include "flow/pages/PageWidgets.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AppManager;

void ProtocolPage::Awake() {
    if (btnAgree) btnAgree->onClick.AddListener(this, &ProtocolPage::OnAgreeClick);
    if (btnRefuse) btnRefuse->onClick.AddListener(this, &ProtocolPage::OnRefuseClick);
    if (btnProtocal) btnProtocal->onClick.AddListener(this, &ProtocolPage::OnProtocalClick);
    if (btnPrivacy) btnPrivacy->onClick.AddListener(this, &ProtocolPage::OnPrivacyClick);
}

void ProtocolPage::OnAgreeClick() {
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

void ProtocolPage::OnProtocalClick() { AppManager::ShowUserProtocolDetail(); }
void ProtocolPage::OnPrivacyClick() { AppManager::ShowPrivacyPolicyDetail(); }

void ConsentGate::Start() {
    if (!RecordManager::RecordData().PrivacyAgree) UIController::Open(UIPageId::Protocal);
}

UIBasePage* ProtocolPage::Template(engine::GameObject* parent) {
    using engine::Color;
    using PageWidgets::Picture;
    namespace ui = engine::ui;

    engine::GameObject* root = PageWidgets::FullScreen("ProtocolPage", parent);
    root->SetActive(false);

    // Dims and shields everything below.
    engine::Image* dim = ui::CreateImage("Dim", root, nullptr, {0.02f, 0.05f, 0.12f, 0.62f});
    dim->rectTransform()->StretchToParent();

    engine::Image* panel = Picture("Panel", root, "panel.png", {1.0f, 0.97f, 0.9f, 1});
    panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {640, 740});
    engine::GameObject* box = panel->gameObject();

    const Color ink{0.27f, 0.2f, 0.16f, 1};
    engine::Text* title = ui::CreateText("Title", box, Loc::Get("idt_ProtocolTitle"), 42, {0.55f, 0.27f, 0.08f, 1});
    title->fontStyle = engine::FontStyle::Bold;
    title->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -52}, {560, 64});
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 26;

    engine::Text* body = ui::CreateText("Body", box, Loc::Get("idt_ProtocolText"), 29, ink);
    body->alignment = engine::TextAnchor::UpperLeft;
    body->lineSpacing = 1.25f;
    body->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -134}, {548, 340});
    body->resizeTextForBestFit = true;
    body->resizeTextMinSize = 20;

    const Color link{0.1f, 0.42f, 0.85f, 1};
    engine::Button* protocol = PageWidgets::TextLink("ProtocolButton", box, Loc::Get("idt_UserAgreement"), 30, link);
    ui::Rect(protocol->gameObject())->Place({0.5f, 0}, {1, 0.5f}, {-12, 222}, {260, 60});
    PageWidgets::LabelOf(protocol)->alignment = engine::TextAnchor::MiddleRight;
    engine::Button* privacy = PageWidgets::TextLink("PrivacyButton", box, Loc::Get("idt_PrivacyPolicy"), 30, link);
    ui::Rect(privacy->gameObject())->Place({0.5f, 0}, {0, 0.5f}, {12, 222}, {260, 60});
    PageWidgets::LabelOf(privacy)->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* divider = ui::CreateText("Divider", box, "|", 30, link);
    divider->rectTransform()->Place({0.5f, 0}, {0.5f, 0.5f}, {0, 222}, {20, 60});

    engine::Button* refuse = PageWidgets::SpriteButton("RefuseButton", box, "button_grey.png", {0.7f, 0.72f, 0.75f, 1},
                                                       Loc::Get("idt_Refuse"), 40, {0.28f, 0.31f, 0.38f, 1});
    ui::Rect(refuse->gameObject())->Place({0.5f, 0}, {0.5f, 0.5f}, {-140, 105}, {240, 100});
    engine::Button* agree = PageWidgets::SpriteButton("AgreeButton", box, "button_green.png", {0.3f, 0.75f, 0.35f, 1},
                                                      Loc::Get("idt_Agree"), 40);
    ui::Rect(agree->gameObject())->Place({0.5f, 0}, {0.5f, 0.5f}, {140, 105}, {240, 100});

    // The refusal notice: a toast under the panel.
    engine::Image* info = Picture("Info", root, "panel_dark.png", {0.1f, 0.12f, 0.2f, 0.9f});
    info->raycastTarget = false;
    info->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -440}, {620, 96});
    engine::Text* infoText = ui::CreateText("Text", info->gameObject(), Loc::Get("idt_ProtocolRefused"), 30);
    infoText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    infoText->rectTransform()->StretchToParent(24, 10, 24, 10);
    infoText->resizeTextForBestFit = true;
    infoText->resizeTextMinSize = 18;
    info->gameObject()->SetActive(false);

    auto* page = root->AddComponent<ProtocolPage>();
    page->btnAgree = agree;
    page->btnRefuse = refuse;
    page->btnProtocal = protocol;
    page->btnPrivacy = privacy;
    page->info = info->gameObject();
    root->SetActive(true);
    return page;
}
