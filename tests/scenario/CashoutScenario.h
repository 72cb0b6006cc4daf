#pragma once
// The whole game booted with its own content, played past the start page, then the withdrawal
// server and the advert network replaced by stand-ins the test answers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/Loc.h"
#include "debug/Autoplay.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "pagekit/CashText.h"
#include "rewards/WalletContentField.h"
#include "rewards/WalletPage.h"
#include "tests/scenario/ServerStandIns.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

namespace scenario {

class CashoutScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        ASSERT_TRUE(game.Boot(WATERSORT_TEST_FIXTURES "/../../content/puzzle_database.json"));
        ASSERT_TRUE(game.StartPlaying());
    }
    void TearDown() override {
        Quorlen::Tools::AppManager::platformHandler = nullptr;
        Quorlen::Tools::AdsManager::adsHandler = nullptr;
        Quorlen::Tools::AnalyticsManager::analyticsHandler = nullptr;
    }
    // From here on the server and the adverts are the test's.
    void BindStandIns() {
        Quorlen::Tools::AppManager::platformHandler = &server;
        Quorlen::Tools::AdsManager::adsHandler = &ads;
        Quorlen::Tools::AnalyticsManager::analyticsHandler = &analytics;
        // Interstitials are paced from start-up; these scenarios are about the pages' own timing.
        Quorlen::Tools::AdsManager::interLastShowTime = -1000;
    }
    // Main level index played now, with the record where it would be.
    void PlayLevel(int index) {
        RecordManager::RecordData().SetCurLevelIndex(index);
        RecordManager::RecordData().MaxCurLevelIndex = index;
        GameController::StartLevel(index);
        game.StepSeconds(1.5);
    }
    // The wallet through the main page's red-envelope button, its opening run out.
    WalletPage* OpenWallet() {
        EXPECT_TRUE(game.Tap("RedEnvelopeButton"));
        game.StepSeconds(0.5);
        EXPECT_TRUE(UIController::IsOpened(UIPageId::Wallet));
        return UIController::GetPage<WalletPage>(UIPageId::Wallet);
    }
    WalletContentField* Row(WalletPage* page, int i) { return page->walletContentFields.at(static_cast<std::size_t>(i)); }
    bool Press(engine::Button* button) {
        if (!Autoplay::PressButton(button)) return false;
        game.Step(1);
        return true;
    }
    RecordData& Record() { return RecordManager::RecordData(); }
    RecordData Saved() {
        auto saved = IOHelper::GetData(RecordManager::Instance()->filename);
        EXPECT_TRUE(saved.has_value()) << "no save file";
        return saved ? *saved : RecordData();
    }
    static std::string Term(const std::string& term) { return Loc::Get(term); }

    testsupport::GameHarness game;
    ServerStandIn server;
    AdvertStandIn ads;
    AnalyticsStandIn analytics;
};

}  // namespace scenario
