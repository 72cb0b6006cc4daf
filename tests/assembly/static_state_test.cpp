// Every class that keeps static state registers its reset where it is defined; the clean slate
// of the tests must find each of them linked in and clearing what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/assembly/StaticState.h"
#include "debug/DebuggerWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIBasePage.h"
#include "flow/UIController.h"
#include "flow/core/StaticReset.h"
#include "flow/pages/MainPage.h"
#include "flow/services/AudioController.h"
#include "flow/services/CameraController.h"
#include "flow/services/Loc.h"
#include "flow/services/TimeController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "platform/desktop/AnalyticsDummyHandler.h"
#include "platform/desktop/PCHandler.h"
#include "board/BottlesManager.h"
#include "record/RecordData.h"
#include "shop/ShopPage.h"
#include "tests/support/CleanSlate.h"

namespace {

using namespace Quorlen::Tools;

struct Holder {
    const char* name;
    std::function<void()> dirty;  // leaves state behind, as a run would
    std::function<bool()> clean;  // the state of a fresh program
};

engine::Text* SomeText() { return engine::GameObject::Create("Text")->AddComponent<engine::Text>(); }

std::vector<Holder> Holders() {
    return {
        {"GameController",
         [] {
             GameController::setLevelKind(LevelKind::Challenge);
             GameController::Pages().redEnvelopeInterval = 9;
         },
         [] { return GameController::levelKind() == LevelKind::Main && GameController::Pages().redEnvelopeInterval == 2; }},
        {"UIController",
         [] { UIController::RegisterPage(UIPageId::Tips, engine::GameObject::Create("Page")->AddComponent<UIBasePage>()); },
         [] { return UIController::pages().empty(); }},
        {"MainPage", [] { MainPage::timeText = SomeText(); }, [] { return MainPage::timeText == nullptr; }},
        {"BottlesManager", [] { BottlesManager::ExtraEmptyBottleGetted = true; BottlesManager::Finished = true; },
         [] { return !BottlesManager::ExtraEmptyBottleGetted && !BottlesManager::Finished; }},
        {"AppManager", [] { AppManager::platformHandler = PCHandler::Instance(); },
         [] { return AppManager::platformHandler == nullptr; }},
        {"AdsManager", [] { AdsManager::interTimeInterval = 5; AdsManager::adsHandler = AdsDummyHandler::Instance(); },
         [] { return AdsManager::interTimeInterval == 30 && AdsManager::adsHandler == nullptr; }},
        {"AnalyticsManager", [] { AnalyticsManager::analyticsHandler = AnalyticsDummyHandler::Instance(); },
         [] { return AnalyticsManager::analyticsHandler == nullptr; }},
        {"PCHandler", [] { PCHandler::Instance(); }, [] { return !PCHandler::HasInstance(); }},
        {"AdsDummyHandler", [] { AdsDummyHandler::Instance(); }, [] { return !AdsDummyHandler::HasInstance(); }},
        {"AnalyticsDummyHandler", [] { AnalyticsDummyHandler::Instance(); },
         [] { return !AnalyticsDummyHandler::HasInstance(); }},
        {"RecordManager", [] { RecordData::emptyBottleLimit = 9; }, [] { return RecordData::emptyBottleLimit == 5; }},
        {"TimeController", [] { TimeController::DeltaTime = 0.5f; }, [] { return TimeController::DeltaTime == 0; }},
        {"AudioController", [] { AudioController::Sounds.Click = "Pop"; },
         [] { return AudioController::Sounds.Click == "Click"; }},
        {"CameraController", [] { CameraController::Instance(); },
         [] { return CameraController::MainCamera() == nullptr; }},
        {"Loc", [] { Loc::ChangeLanguageTo("Chinese"); }, [] { return Loc::CurrentLanguage() == "English"; }},
        {"ShopPage", [] { ShopPage::nowChosen = ItemType::Cap; }, [] { return ShopPage::nowChosen == ItemType::Background; }},
        {"DebuggerWindow", [] { DebuggerWindow::_guiScaleFactor = 2; DebuggerWindow::_offset = {1, 2, 0}; },
         [] { return DebuggerWindow::_guiScaleFactor == -1 && DebuggerWindow::_offset.x == 0 && DebuggerWindow::_offset.y == 0; }},
    };
}

class StaticStateTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    void TearDown() override { testsupport::CleanSlate(); }
};

TEST_F(StaticStateTest, EveryHolderIsRegisteredOnceAndHasARowHere) {
    std::vector<std::string> registered = StaticReset::Holders();
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(std::adjacent_find(registered.begin(), registered.end()), registered.end()) << "a holder registered twice";
    std::vector<std::string> expected;
    for (const Holder& h : Holders()) expected.emplace_back(h.name);
    std::sort(expected.begin(), expected.end());
    // A holder missing from the program was dropped by the linker or lost its registration; one
    // missing from the rows is new and wants a row below.
    EXPECT_EQ(registered, expected);
}

TEST_F(StaticStateTest, TheCleanSlateClearsWhatEachHolderKeeps) {
    const std::vector<Holder> holders = Holders();
    for (const Holder& h : holders) ASSERT_TRUE(h.clean()) << h.name << " is not clean after a clean slate";
    for (const Holder& h : holders) {
        h.dirty();
        EXPECT_FALSE(h.clean()) << h.name << ": the row's change does not show";
    }
    ResetAllGameStatics();
    for (const Holder& h : holders) EXPECT_TRUE(h.clean()) << h.name << " kept its state";
}

}  // namespace
