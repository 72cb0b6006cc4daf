#pragma once
// The main page on a small board: the page manager holds only the main page, the pages it opens
// are stand-ins that count their openings, and the three facades talk to spies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardScene.h"
#include "engine/core/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/pages/GameCanvas.h"
#include "flow/GameController.h"
#include "flow/pages/MainPage.h"
#include "flow/UIBasePage.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "tests/support/FakeHandlers.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

namespace mainpagetest {

// Stands in for a page whose class is not part of these tests.
class CountingPage : public UIBasePage {
public:
    int opens = 0;
    void OnOpen() override { ++opens; }
};

// Layers bottom first; two mixed bottles and two empty ones: a few moves from solved.
inline WaterPuzzle::LevelData MixedLevel() {
    return testsupport::MakeLevel({{{{0, 2}, {1, 2}}}, {{{1, 2}, {0, 2}}}}, 2);
}

class MainPageFixture : public ::testing::Test {
protected:
    static constexpr int kMainLevels = 12;

    void SetUp() override {
        testsupport::CleanSlate();
        std::vector<WaterPuzzle::LevelData> levels(kMainLevels, MixedLevel());
        db = testsupport::MakeDatabase(levels);
        db->Skins.push_back({});
        db->BackGrounds.push_back({});
        db->Caps.push_back({});
        db->normalChallengeUnlockLevel = {10, 15, 20};
        BuildDatabase(*db);

        BoardScene::Build(db);
        GameCanvas::Build(PageTemplates{{UIPageId::Main, &MainPage::Template}});
        GameController::Instance();  // binds the desktop handlers; the spies replace them below
        Quorlen::Tools::AppManager::platformHandler = &platform;
        Quorlen::Tools::AdsManager::adsHandler = &ads;
        Quorlen::Tools::AnalyticsManager::analyticsHandler = &analytics;
        Quorlen::Tools::AdsManager::interTimeInterval = 0;  // pacing is the facade's business
        for (UIPageId id : {UIPageId::ChallengeLevelFailed, UIPageId::ChallengeLevelExit, UIPageId::ExtraBottle,
                            UIPageId::FirstNormalChallenge, UIPageId::Shop, UIPageId::Info, UIPageId::Wallet,
                            UIPageId::Challenge, UIPageId::NormalChallenge}) {
            auto* stand = engine::GameObject::Create(std::string("StandIn") + UIPageIdName(id))
                              ->AddComponent<CountingPage>();
            stand->gameObject()->SetActive(false);
            UIController::RegisterPage(id, stand);
            standIns[id] = stand;
        }
        testsupport::StepFrames(1);
    }
    void TearDown() override {
        Quorlen::Tools::AppManager::platformHandler = nullptr;
        Quorlen::Tools::AdsManager::adsHandler = nullptr;
        Quorlen::Tools::AnalyticsManager::analyticsHandler = nullptr;
        BottleController::ActiveBottleCount = 0;
    }

    // Extra levels a test suite needs on top of the main list.
    virtual void BuildDatabase(WaterPuzzle::PuzzleDatabase&) {}

    // Never null: a test without its page stops here.
    static MainPage* Page() {
        MainPage* page = UIController::GetPage<MainPage>(UIPageId::Main);
        if (!page) throw std::logic_error("the main page was not created");
        return page;
    }
    RecordData& Record() const { return RecordManager::RecordData(); }
    RecordData Saved() const {
        RecordManager* manager = RecordManager::Instance();
        auto saved = manager ? IOHelper::GetData(manager->filename) : std::nullopt;
        return saved ? *saved : RecordData();
    }
    int Opens(UIPageId id) const { return standIns.at(id)->opens; }

    // Starts main level `index` as the game does and lets the board come in.
    MainPage* StartMain(int index) {
        GameController::StartLevel(index);
        SettleBoard();
        return Page();
    }
    void SettleBoard() {
        for (int i = 0; i < 600; ++i) {
            testsupport::StepFrames(1);
            auto* board = BottlesManager::Instance();
            bool busy = (board->spawnSequence && board->spawnSequence->IsPlaying()) ||
                        BottleController::ActiveBottleCount != 0;
            for (BottleController* b : BottlesManager::bottleControllers)
                busy = busy || b->State != BottleState::Idle || b->isVibration ||
                       engine::Tweens::IsTweening(b->transform());
            if (!busy) return;
        }
        FAIL() << "the board never came to rest";
    }
    // A pour from bottle a into bottle b, played to its end.
    void Pour(int a, int b) {
        BottlesManager::Instance()->isTapClicked = false;
        BottlesManager::CheckHitBottle(BottlesManager::bottleControllers.at(static_cast<size_t>(a)));
        BottlesManager::CheckHitBottle(BottlesManager::bottleControllers.at(static_cast<size_t>(b)));
        SettleBoard();
    }
    long ClipCount(const std::string& clip) const {
        const auto& clips = engine::Audio::RecentClips();
        return std::count(clips.begin(), clips.end(), clip);
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(const engine::GameObject* g) { return g && g->activeSelf(); }

    std::shared_ptr<WaterPuzzle::PuzzleDatabase> db;
    testsupport::FakeAdsHandler ads;
    testsupport::FakeAnalyticsHandler analytics;
    testsupport::FakePlatformHandler platform;
    std::map<UIPageId, CountingPage*> standIns;
};

}  // namespace mainpagetest
