// The debug console's behaviour without a screen: the switch, the speed keys and the log list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "debug/DebuggerWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/ImmediateGui.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "platform/AdsManager.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

namespace {

class DebuggerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }

    // The tuning values are published before the component is added, so they are in place
    // whichever start-up hook reads them. One frame lets the window start, and Clear then drops
    // lines logged during set-up so that lists and counts begin empty.
    DebuggerWindow* Make(bool debug) {
        auto define = std::make_shared<GameDefine>();
        define->Debug = debug;
        GameController::setGameDefineAsset(define);
        auto* w = engine::GameObject::Create("DebuggerWindow")->AddComponent<DebuggerWindow>();
        testsupport::StepFrames(1);
        w->Clear();
        return w;
    }
    // Down and up go into separate frames, so every call is a complete press and a repeated key
    // counts as a new one.
    static void Press(engine::Key key) {
        engine::Input::QueueKeyDown(key);
        testsupport::StepFrames(1);
        engine::Input::QueueKeyUp(key);
        testsupport::StepFrames(1);
    }
};

TEST_F(DebuggerWindowTest, OffUnlessTheTuningValuesAskForIt) {
    DebuggerWindow* w = Make(false);
    EXPECT_FALSE(w->enabled());
    EXPECT_FALSE(engine::ImmediateGui::HasPasses());
    engine::Log::Warning("not captured");
    EXPECT_TRUE(w->logInformations().empty());
    // A disabled window must ignore the speed keys too, so the scale stays at 1.
    Press(engine::Key::Equals);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // A second window beside the disabled one. HasPasses is shared by the whole program, so its
    // false result had to be checked before this window was made.
    DebuggerWindow* on = Make(true);
    EXPECT_TRUE(on->enabled());
    EXPECT_TRUE(engine::ImmediateGui::HasPasses());
    EXPECT_EQ(on->windowRect().x, 100);
    EXPECT_EQ(on->windowRect().y, 10);
    EXPECT_EQ(on->windowRect().width, 100);
    EXPECT_EQ(on->windowRect().height, 60);
}

TEST_F(DebuggerWindowTest, SpeedKeysDoubleUpToFourHalveAndReset) {
    Make(true);
    Press(engine::Key::Equals);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    Press(engine::Key::Equals);
    Press(engine::Key::Equals);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4);  // capped, not 8
    Press(engine::Key::Equals);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4);
    Press(engine::Key::Minus);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    // Two more halvings take the scale from 2 through 1 to 0.5, so halving goes on below normal
    // speed.
    Press(engine::Key::Minus);
    Press(engine::Key::Minus);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    Press(engine::Key::Alpha0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DebuggerWindowTest, EqualsWinsOverMinusInOneFrame) {
    Make(true);
    // Both keys are queued before a single frame. The result must be 2: applying both would give
    // 1, and letting Minus win would give 0.5.
    engine::Input::QueueKeyDown(engine::Key::Equals);
    engine::Input::QueueKeyDown(engine::Key::Minus);
    testsupport::StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

TEST_F(DebuggerWindowTest, TheFiftyFirstEntryDropsTheFirst) {
    DebuggerWindow* w = Make(true);
    // Numbering starts at 1, so "line n" sits at index n - 1 until the first entry is dropped.
    for (int i = 1; i <= 50; ++i) engine::Log::Info("line " + std::to_string(i));
    ASSERT_EQ(w->logInformations().size(), 50u);
    EXPECT_EQ(w->logInformations().front().message, "line 1");
    engine::Log::Info("line 51");
    ASSERT_EQ(w->logInformations().size(), 50u);
    EXPECT_EQ(w->logInformations().front().message, "line 2");
    EXPECT_EQ(w->logInformations().back().message, "line 51");
    // The list is capped at 50 but the counter is not, so the two differ from here on and neither
    // can be derived from the other.
    EXPECT_EQ(w->infoLogCount(), 51);  // the counts are of everything since the last Clear
}

TEST_F(DebuggerWindowTest, SelectionStaysOnItsEntryWhenTheOldestGoes) {
    DebuggerWindow* w = Make(true);
    for (int i = 1; i <= 50; ++i) engine::Log::Info("line " + std::to_string(i));
    w->SelectLog(10);  // "line 11"
    engine::Log::Info("line 51");
    ASSERT_EQ(w->currentLogIndex(), 9);
    EXPECT_EQ(w->logInformations()[9].message, "line 11");
    w->SelectLog(0);
    engine::Log::Info("line 52");
    EXPECT_EQ(w->currentLogIndex(), -1);  // its entry is gone
}

TEST_F(DebuggerWindowTest, EntriesAreTypedTimedAndCounted) {
    DebuggerWindow* w = Make(true);
    struct Case {
        engine::LogLevel level;
        const char* type;
    };
    // Five levels map onto four types. Exception shares "Error" with Error, which is why the error
    // count below is 2 while the others are 1.
    const Case cases[] = {{engine::LogLevel::Info, "Info"},
                          {engine::LogLevel::Warning, "Warning"},
                          {engine::LogLevel::Error, "Error"},
                          {engine::LogLevel::Exception, "Error"},
                          {engine::LogLevel::Assert, "Fatal"}};
    for (const Case& c : cases) engine::Log::Write(c.level, std::string("as ") + c.type);
    ASSERT_EQ(w->logInformations().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const LogData& e = w->logInformations()[i];
        EXPECT_EQ(e.type, cases[i].type);
        // The length is asserted before single characters are read. Eight characters with colons
        // at 2 and 5 give the form hh:mm:ss.
        ASSERT_EQ(e.time.size(), 8u);
        EXPECT_EQ(e.time[2], ':');
        EXPECT_EQ(e.time[5], ':');
        // The caller's frames, from the one that logged outward; none of the log's own.
        EXPECT_NE(e.stackTrace.find("testing::Test::Run"), std::string::npos) << e.stackTrace;
        EXPECT_EQ(e.stackTrace.find("engine::Log::"), std::string::npos) << e.stackTrace;
        EXPECT_EQ(e.stackTrace.find("DebuggerWindow"), std::string::npos) << e.stackTrace;
    }
    EXPECT_EQ(w->infoLogCount(), 1);
    EXPECT_EQ(w->warningLogCount(), 1);
    EXPECT_EQ(w->errorLogCount(), 2);
    EXPECT_EQ(w->fatalLogCount(), 1);
}

TEST_F(DebuggerWindowTest, LinesFromOtherThreadsArriveOnTheMainThread) {
    DebuggerWindow* w = Make(true);
    std::thread worker([] { engine::Log::Warning("from a worker"); });
    // Joining first makes sure the line has been written, so the empty list below shows that
    // delivery is held back and not that the worker is late.
    worker.join();
    EXPECT_TRUE(w->logInformations().empty());  // not touched off the main thread
    testsupport::StepFrames(1);
    ASSERT_EQ(w->logInformations().size(), 1u);
    EXPECT_EQ(w->logInformations()[0].message, "from a worker");
    // The colour follows the warning once it has been delivered, just as for one logged on the
    // main thread.
    EXPECT_EQ(w->fpsColor(), DebuggerWindow::kYellow);
}

TEST_F(DebuggerWindowTest, FrameRateColourFollowsWarningsAndErrorsUntilClear) {
    DebuggerWindow* w = Make(true);
    EXPECT_EQ(w->fpsColor(), engine::Color::White());
    engine::Log::Warning("a warning");
    EXPECT_EQ(w->fpsColor(), DebuggerWindow::kYellow);
    engine::Log::Error("an error");
    EXPECT_EQ(w->fpsColor(), DebuggerWindow::kRed);
    engine::Log::Warning("another warning");
    EXPECT_EQ(w->fpsColor(), DebuggerWindow::kRed);  // red wins
    // Selects an entry so that the check for -1 after Clear has something to reset.
    w->SelectLog(1);
    w->Clear();
    EXPECT_EQ(w->fpsColor(), engine::Color::White());
    EXPECT_TRUE(w->logInformations().empty());
    EXPECT_EQ(w->currentLogIndex(), -1);
    EXPECT_EQ(w->warningLogCount() + w->errorLogCount() + w->infoLogCount() + w->fatalLogCount(), 0);
}

TEST_F(DebuggerWindowTest, FiltersHideTheirType) {
    DebuggerWindow* w = Make(true);
    engine::Log::Info("i");
    engine::Log::Warning("w");
    engine::Log::Error("e");
    // A failed assertion only logs a Fatal entry here; the test carries on past it.
    engine::Log::Assert(false, "f");
    // The accessor returns a reference to the switch, so assigning to the call turns the filter
    // off.
    w->showWarningLog() = false;
    w->showFatalLog() = false;
    std::string shown;
    // Hidden entries stay in the list; the filter acts only when Shown is asked. Joining the
    // messages checks both which ones pass and their order.
    for (const LogData& e : w->logInformations())
        if (w->Shown(e)) shown += e.message;
    EXPECT_EQ(shown, "ie");
}

TEST_F(DebuggerWindowTest, FrameRateIsFramesOverRealSeconds) {
    DebuggerWindow* w = Make(true);
    // 130 steps make about 2.17 seconds, which leaves room for two full seconds of counting. The
    // bounds allow one frame either way for where a second happens to end.
    testsupport::StepFrames(130);  // fixed 1/60 s steps
    EXPECT_GE(w->fps(), 59);
    EXPECT_LE(w->fps(), 61);
}

TEST_F(DebuggerWindowTest, ExpandAndCollapseSizes) {
    DebuggerWindow* w = Make(true);
    // The tab is chosen before the window is expanded, so the last check covers both the expanding
    // and the collapsing.
    w->SelectTab(DebugType::Quality);
    w->SetExpansion(true);
    EXPECT_EQ(w->windowRect().width, 360);
    EXPECT_EQ(w->windowRect().height, 760);
    // Collapsing must bring back the starting size of 100 by 60.
    w->SetExpansion(false);
    EXPECT_EQ(w->windowRect().width, 100);
    EXPECT_EQ(w->windowRect().height, 60);
    EXPECT_EQ(w->debugType(), DebugType::Quality);  // the open tab stays while collapsed
}

TEST(DebuggerWindowGame, DebugFlagPutsTheConsoleInTheRunningGame) {
    testsupport::CleanSlate();
    testsupport::GameHarness game;
    ASSERT_TRUE(game.Boot("", {"loading", true}));
    engine::GameObject* go = game.Find("DebuggerWindow");
    ASSERT_NE(go, nullptr);
    auto* w = go->GetComponent<DebuggerWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->enabled());
    EXPECT_TRUE(GameController::GameDefineAsset()->Debug);
    engine::Log::Info("seen by the console");
    EXPECT_EQ(w->logInformations().back().message, "seen by the console");

    // The second start needs a clean slate, or the first run's window and tuning values could
    // still be found.
    testsupport::CleanSlate();
    ASSERT_TRUE(game.Boot());
    // Looked up again because the old pointer belongs to the first run. The object is there with
    // Debug off as well; only the component is disabled.
    w = game.Find("DebuggerWindow")->GetComponent<DebuggerWindow>();
    EXPECT_FALSE(w->enabled());  // the shipped tuning file has Debug off
    EXPECT_FALSE(engine::ImmediateGui::HasPasses());
}

}  // namespace

namespace {

TEST(DebuggerWindowGame, CommandsReachTheAdvertsThePlatformAndTheRecord) {
    testsupport::CleanSlate();
    testsupport::GameHarness game;
    ASSERT_TRUE(game.Boot("", {"loading", true}));
    auto* w = game.Find("DebuggerWindow")->GetComponent<DebuggerWindow>();
    DebuggerWindow::AdsOff();
    EXPECT_TRUE(Quorlen::Tools::AdsManager::HideAds());
    DebuggerWindow::AdsOn();
    EXPECT_FALSE(Quorlen::Tools::AdsManager::HideAds());

    // Read beforehand because the check is relative: the upload must add exactly one to whatever
    // the booted record holds.
    const int videos = RecordManager::RecordData().totalADNum;
    // Emptying the list means that a matching line found below can only come from the upload.
    w->Clear();
    DebuggerWindow::UploadData();
    EXPECT_DOUBLE_EQ(RecordManager::RecordData().CashPool(), 10);
    EXPECT_EQ(RecordManager::RecordData().totalADNum, videos + 1);
    bool reported = false;
    // rfind with position 0 matches only at the start of the message, so text after the two
    // numbers does not matter.
    for (const LogData& e : w->logInformations())
        if (e.message.rfind("PCHandler UpdatePlayerData 100 10", 0) == 0) reported = true;
    EXPECT_TRUE(reported) << "the desktop platform handler was not asked";

    DebuggerWindow::RefreshData();
    game.StepSeconds(3);  // the desktop handler answers later; the answer is ignored
    // The pool still holds the 10 left by UploadData after there has been time for the answer to
    // arrive.
    EXPECT_DOUBLE_EQ(RecordManager::RecordData().CashPool(), 10);
}

}  // namespace
