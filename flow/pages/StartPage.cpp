#include "flow/pages/StartPage.h"

#include "pagekit/TitleLogo.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/services/AudioController.h"
#include "flow/GameController.h"
#include "pagekit/PageLayout.h"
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
    if (logo2) {
        TitleLogo::Apply(logo2);
        logo2->gameObject()->SetActive(true);
    }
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
    AudioController::PlaySound("Click");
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

void StartPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("StartupLogo", logo1);
    layout.Bind("Logo", logo2);
    layout.Bind("StartButton", startBtn);
    layout.Bind("PrivacyButton", privacyBtn);
    layout.Bind("UserButton", userBtn);
}

UIBasePage* StartPage::Template(engine::GameObject* parent) {
    StartPage* page = PageLayout::Build<StartPage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
