#pragma once
// A game scene for the game controller and the reward pages: a small content database, the page
// canvas with the real settle and red envelope pages (other parts' pages are stand-ins), the game
// controller created as the scene creates it, and recording handlers bound in place of the
// desktop ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/assembly/PageRegistry.h"
#include "engine/core/Log.h"
#include "flow/pages/GameCanvas.h"
#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/SettlePage.h"
#include "tests/flow/game_controller_fakes.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/FakeHandlers.h"

namespace gctest {

// count main levels, three challenge levels, two normal challenges, three skins, backgrounds and
// caps, and the tiers 3, 14, 14 videos.
inline std::shared_ptr<WaterPuzzle::PuzzleDatabase> MakeContent(int count) {
    const WaterPuzzle::LevelData level = testsupport::MakeLevel({{{{0, 2}, {1, 2}}}, {{{1, 2}, {0, 2}}}}, 1);
    auto db = testsupport::MakeDatabase(std::vector<WaterPuzzle::LevelData>(static_cast<std::size_t>(count), level));
    db->ChallengeLevelData = std::vector<WaterPuzzle::LevelData>(3, level);
    db->NormalChallengeLevelData = std::vector<WaterPuzzle::LevelData>(2, level);
    for (const char* name : {"Classic", "Flask", "Potion"}) db->Skins.push_back({name, "", "", ""});
    for (const char* name : {"Sky", "Mint", "Peach"}) db->BackGrounds.push_back({name, "", "", SpriteDrawMode::Simple});
    for (const char* name : {"Cork", "Screw", "Crown"}) db->Caps.push_back({name, "", "", SpriteDrawMode::Simple});
    db->cashRules = {{1, 30, 1, 3, 4}, {2, 30, 1, 14, 9}, {3, 30, 1, 14, 9}};
    return db;
}

// The real settle and red envelope pages among stand-ins, in the game's creation order.
inline PageTemplates SceneTemplates() {
    PageTemplates t;
    for (const PageRow& row : GamePageRegistry()) {
        const UIPageId id = row.id;
        if (id == UIPageId::Settle) t.push_back({id, &SettlePage::Template});
        else if (id == UIPageId::RedEnvelope) t.push_back({id, &RedEnvelopePage::Template});
        else if (id == UIPageId::Start || id == UIPageId::Main || id == UIPageId::Rate || id == UIPageId::Wallet ||
                 id == UIPageId::ChallengeLevelSettle || id == UIPageId::NormalChallengeLevelSettle)
            t.push_back({id, &StandInPage::Template});
    }
    return t;
}

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            log.push_back(m);
            if (level == engine::LogLevel::Warning) warnings.push_back(m);
            if (level == engine::LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        Quorlen::Tools::AppManager::platformHandler = nullptr;
        Quorlen::Tools::AdsManager::adsHandler = nullptr;
        Quorlen::Tools::AnalyticsManager::analyticsHandler = nullptr;
    }

    // Sets the content, builds the canvas and creates the controller as the game scene does.
    // prepare runs on the loaded record before the controller's creation hook.
    template <typename Prepare>
    GameController* Boot(int levels, Prepare prepare) {
        db = MakeContent(levels);
        GameController::setLevelDatabase(db);
        GameController::setGameDefineAsset(std::make_shared<const GameDefine>());
        prepare(RecordManager::RecordData());
        GameCanvas::Build(SceneTemplates());
        GameController* gc = GameController::Instance();
        // The creation hook bound the desktop handlers; record instead.
        Quorlen::Tools::AppManager::platformHandler = &platform;
        Quorlen::Tools::AdsManager::adsHandler = &ads;
        Quorlen::Tools::AnalyticsManager::analyticsHandler = &analytics;
        // Interstitials are paced from start-up; these tests are about the pages' own rules.
        Quorlen::Tools::AdsManager::interLastShowTime = -1000;
        return gc;
    }
    GameController* Boot(int levels = 12) {
        return Boot(levels, [](RecordData&) {});
    }

    RecordData& Record() { return RecordManager::RecordData(); }
    RecordData Saved() {
        RecordManager* manager = RecordManager::Instance();
        auto saved = manager ? IOHelper::GetData(manager->filename) : std::nullopt;
        EXPECT_TRUE(saved.has_value()) << "no save file";
        return saved ? *saved : RecordData();
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    template <typename T>
    T* Page(UIPageId id) {
        return UIController::GetPage<T>(id);
    }
    int Opens(UIPageId id) {
        auto* p = Page<StandInPage>(id);
        return p ? p->opens : -1;
    }

    // The main level `index` played and won, with the record where it would be.
    void WinMainLevel(int index) {
        Record().SetCurLevelIndex(index);
        Record().MaxCurLevelIndex = index;
        GameController::StartLevel(index);
        GameController::FinishLevel();
    }

    std::shared_ptr<WaterPuzzle::PuzzleDatabase> db;
    testsupport::FakePlatformHandler platform;
    testsupport::FakeAdsHandler ads;
    testsupport::FakeAnalyticsHandler analytics;
    std::vector<std::string> log, warnings, errors;
};

}  // namespace gctest
