#include "flow/pages/StartPage.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/AudioController.h"
#include "flow/GameController.h"
#include "flow/services/Loc.h"
#include "flow/pages/PageDecor.h"
#include "flow/pages/PageWidgets.h"
#include "flow/StartSavedLevel.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AppManager;

void StartPage::Awake() {
    // Fields are in place before the page comes to life: the template builds the tree inactive.
    if (startBtn) startBtn->onClick.AddListener(this, &StartPage::Close);
    if (privacyBtn) privacyBtn->onClick.AddListener(this, &StartPage::Privacy);
    if (userBtn) userBtn->onClick.AddListener(this, &StartPage::User);
    if (startBtn)
        startPulse = engine::DOScale(startBtn->transform(), 1.4f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
}

void StartPage::OnOpen() {
    engine::Log::Info("StartPage OnOpen");
    if (logo1) logo1->gameObject()->SetActive(false);
    if (logo2) logo2->gameObject()->SetActive(true);
    AdsManager::ConfirmPermission();
}

void StartPage::Update() {
    const float dt = engine::Time::deltaTime();
    frame += dt;
    // A paused clock has no frame time to measure by; wait for one that runs.
    if (isLogoHide || !(dt > 0)) return;
    const float ratio = frame / dt;
    if (ratio >= 2) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(ratio));
        engine::Log::Info(std::string("frame ") + text);
        AdsManager::HideLogo();
        isLogoHide = true;
    }
}

void StartPage::Privacy() {
    AudioController::PlaySound("Click");
    AppManager::ShowPrivacyPolicyDetail();
}

void StartPage::User() {
    AudioController::PlaySound("Click");
    AppManager::ShowUserProtocolDetail();
}

void StartPage::Close() {
    if (!RecordManager::RecordData().isFirstLoginBindWx) RequestFirstWithdrawal();
    // The level starts at once, whatever the server answers and whenever.
    UIController::Close(UIPageId::Start);
    StartSavedLevel();
}

void StartPage::RequestFirstWithdrawal() {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db || db->cashRules.empty()) {
        // Content is validated to hold at least one tier; never index an empty list.
        engine::Log::Error("StartPage Close: the level database has no withdrawal tier; no first withdrawal asked");
        return;
    }
    const auto& tier = db->cashRules.front();
    AppManager::Withdraw(tier.degree, static_cast<float>(tier.cash * 0.01), [](bool success, const auto& status) {
        if (success && status && status->ec == 0 && status->status == 0) return;
        // Not paid: the server's figures are authoritative; take them over.
        AppManager::GetPlayerData([](bool ok, const auto& player) {
            if (!ok || !player || player->ec != 0) return;
            RecordData& record = RecordManager::RecordData();
            record.totalADNum = player->data.videonum;
            record.SetCashPool(player->data.totalcash);
            record.isFirstLoginBindWx = true;
            RecordManager::Save();
        });
        AppManager::GetWithdrawRecord([](bool ok, const auto& history) {
            if (!ok || !history || history->ec != 0) return;
            const WaterPuzzle::PuzzleDatabase* rules = GameController::LevelDatabase();
            if (!rules) return;
            // Tiers are taken to be withdrawn in order. Kept in memory; the next save writes it.
            std::vector<bool>& getRmb = RecordManager::RecordData().GetRMB;
            getRmb.clear();
            for (std::size_t i = 0; i < rules->cashRules.size(); ++i) getRmb.push_back(i < history->data.size());
        });
    });
}

UIBasePage* StartPage::Template(engine::GameObject* parent) {
    using engine::Color;
    using PageWidgets::Picture;
    namespace ui = engine::ui;

    engine::GameObject* root = PageWidgets::FullScreen("StartPage", parent);
    // Built inactive so that the page's creation hook finds its fields in place.
    root->SetActive(false);

    engine::Image* background = Picture("Background", root, "bg_0.png", {0.62f, 0.84f, 1.0f, 1});
    background->type = engine::ImageType::Simple;
    background->rectTransform()->StretchToParent();  // also shields the board below

    engine::Image* glow = Picture("Glow", root, "glow.png", Color::Clear());
    glow->raycastTarget = false;
    glow->color = {1, 1, 1, 0.55f};
    glow->rectTransform()->Place({0.5f, 0.76f}, {0.5f, 0.5f}, {0, 0}, {760, 560});

    engine::Image* logo2 = Picture("Logo", root, "logo.png", Color::Clear());
    logo2->raycastTarget = false;
    logo2->preserveAspect = true;
    logo2->rectTransform()->Place({0.5f, 0.76f}, {0.5f, 0.5f}, {0, 0}, {620, 310});
    logo2->gameObject()->SetActive(false);

    // Three bottles mid-sort under the title.
    const Color red{0.86f, 0.2f, 0.32f, 1}, yellow{1.0f, 0.83f, 0.2f, 1}, blue{0.3f, 0.45f, 0.95f, 1},
        green{0.35f, 0.8f, 0.45f, 1};
    struct Decor {
        float x, y, tilt;
        int skin;
        std::vector<std::pair<Color, float>> layers;
    };
    for (const Decor& d : {Decor{-190, -10, 8, 0, {{red, 1}, {blue, 1}, {yellow, 1}}},
                           Decor{0, 20, 0, 1, {{yellow, 2}, {green, 1}, {red, 1}}},
                           Decor{190, -10, -8, 2, {{blue, 2}, {green, 1}}}}) {
        engine::GameObject* bottle = PageDecor::Bottle("Bottle", root, d.skin, d.layers);
        ui::Rect(bottle)->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        ui::Rect(bottle)->setAnchoredPosition({d.x, d.y});
        bottle->transform()->setLocalScale({1.15f, 1.15f, 1});
        bottle->transform()->setLocalEulerAngles({0, 0, d.tilt});
    }

    engine::Button* start = PageWidgets::SpriteButton("StartButton", root, "button_yellow.png", {1.0f, 0.76f, 0.2f, 1},
                                                      Loc::Get("idt_StartGame"), 50, {0.55f, 0.25f, 0.04f, 1});
    ui::Rect(start->gameObject())->Place({0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {320, 112});
    PageWidgets::LabelOf(start)->fontStyle = engine::FontStyle::Bold;

    const Color link{0.12f, 0.36f, 0.66f, 1};
    engine::Button* user = PageWidgets::TextLink("UserButton", root, Loc::Get("idt_UserAgreement"), 26, link);
    ui::Rect(user->gameObject())->Place({0.5f, 0.05f}, {1, 0.5f}, {-16, 0}, {260, 56});
    PageWidgets::LabelOf(user)->alignment = engine::TextAnchor::MiddleRight;
    engine::Button* privacy = PageWidgets::TextLink("PrivacyButton", root, Loc::Get("idt_PrivacyPolicy"), 26, link);
    ui::Rect(privacy->gameObject())->Place({0.5f, 0.05f}, {0, 0.5f}, {16, 0}, {260, 56});
    PageWidgets::LabelOf(privacy)->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* divider = ui::CreateText("Divider", root, "|", 26, link);
    divider->rectTransform()->Place({0.5f, 0.05f}, {0.5f, 0.5f}, {0, 2}, {20, 56});

    // Until the page opens, the host's start-up picture covers it.
    engine::Image* logo1 = Picture("StartupLogo", root, "splash.png", {0.45f, 0.76f, 1.0f, 1});
    logo1->raycastTarget = false;
    logo1->rectTransform()->StretchToParent();

    auto* page = root->AddComponent<StartPage>();
    page->logo1 = logo1;
    page->logo2 = logo2;
    page->startBtn = start;
    page->privacyBtn = privacy;
    page->userBtn = user;
    root->SetActive(true);
    return page;
}
