// The whole game booted on a save that loads but holds values it cannot play with: each one is
// named in a warning, and the game plays on, through the challenge board (which a negative
// challenge count used to overrun) and a won level, saving values it loads unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/BottlesManager.h"
#include "challenges/ChallengeLevelSettlePage.h"
#include "challenges/ChallengePage.h"
#include "challenges/ChallengePageContentField.h"
#include "debug/Autoplay.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "record/IOHelper.h"
#include "record/RecordLoadRange.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

class UnusableSaveScenarioTest : public ::testing::Test {
protected:
    void TearDown() override { Unsubscribe(); }
    void Unsubscribe() {
        if (logHandle_ >= 0) engine::Log::Unsubscribe(logHandle_);
        logHandle_ = -1;
    }
    // Boots the game on a save of a player on level 7 with these members, and presses Play.
    void BootOn(const std::string& members) {
        Unsubscribe();
        const std::string dir = testsupport::CleanSlate();
        warnings.clear();
        logHandle_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            if (level >= engine::LogLevel::Warning) warnings.push_back(m);
        });
        fs::create_directories(dir + "/Save");
        const std::string json = R"({"MaxCurLevelIndex":6,"CurLevelIndex":6,"PrivacyAgree":true,)" + members + "}";
        std::string error;
        ASSERT_TRUE(IOHelper::SetJsonText(dir + "/Save/GameData.sav", json, &error)) << error;
        ASSERT_TRUE(game.Boot(WATERSORT_TEST_FIXTURES "/../../content/puzzle_database.json"));
        ASSERT_TRUE(game.StartPlaying());
    }
    bool Warned(const std::string& part) const {
        for (const std::string& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
    bool Press(engine::Button* button) {
        if (!Autoplay::PressButton(button)) return false;
        game.Step(1);
        return true;
    }
    static bool Open(UIPageId id) { return UIController::IsOpened(id); }

    testsupport::GameHarness game;
    std::vector<std::string> warnings;
    int logHandle_ = -1;
};

TEST_F(UnusableSaveScenarioTest, EachUnusableValueIsNamedAndTheGamePlaysOn) {
    struct Case {
        const char* members;
        const char* warned;
    };
    // Each alone, on day 1 with no challenge won unless the case says otherwise.
    const Case cases[] = {
        {R"("GETRewardTimes":-3)", "GETRewardTimes -3"},
        {R"("CoinCount":-2147483648)", "CoinCount -2147483648"},
        {R"("UndoTimes":-2147483648)", "UndoTimes -2147483648"},
        {R"("BottleAmount":-2147483648)", "BottleAmount -2147483648"},
        {R"("CashPool":"Infinity")", "CashPool Infinity"},
        {R"("CashPool":1e308)", "CashPool 1E+308"},
        {R"("LeftTime":"NaN")", "LeftTime NaN"},
        {R"("LeftTime":"Infinity")", "LeftTime Infinity"},
        {R"("RedEnvelopeInterval":0)", "RedEnvelopeInterval 0"},
        {R"("RedEnvelopeInterval":-2)", "RedEnvelopeInterval -2"},
        {R"("GETRewardTimes":1000000)", "GETRewardTimes 1000000"},  // the board's button is forbidden
        {R"("loginDayNum":1000000)", "loginDayNum 1000000"},
        {R"("loginDayNum":1000000,"GETRewardTimes":11)", "loginDayNum 1000000"},  // the second week
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        BootOn(c.members);
        EXPECT_TRUE(Warned(std::string("RecordManager Load: ") + c.warned));
        RecordData& record = RecordManager::RecordData();
        EXPECT_TRUE(RecordLoadRange::Apply(record).empty()) << "everything the game plays with is in range";
        const int won = record.GETRewardTimes;

        ASSERT_TRUE(game.Tap("ChallengeButton"));
        game.StepSeconds(0.6);
        ASSERT_TRUE(Open(UIPageId::Challenge));
        ChallengePage* board = UIController::GetPage<ChallengePage>(UIPageId::Challenge);
        ASSERT_EQ(board->contentFields.size(), 7u);
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_EQ(board->contentFields[k]->look() == ChallengePageContentField::Look::Claimed,
                      static_cast<int>(k) < won % 7)
                << "slot " << k;
        EXPECT_EQ(board->CanStart(), won < record.loginDayNum);
        if (board->CanStart()) {
            ASSERT_TRUE(Press(board->clickBtn));
            game.StepSeconds(1.5);
            ASSERT_EQ(GameController::levelKind(), LevelKind::Challenge);
            EXPECT_FALSE(BottlesManager::bottleControllers.empty()) << "a board to play";
            GameController::FinishLevel();
            game.StepSeconds(0.6);
            ASSERT_TRUE(Open(UIPageId::ChallengeLevelSettle));
            auto* settle = UIController::GetPage<ChallengeLevelSettlePage>(UIPageId::ChallengeLevelSettle);
            ASSERT_TRUE(Press(settle->normalBtn) || Press(settle->normalMiddleBtn));
            game.StepSeconds(6);  // back on the main level, the envelope flown to the pool
            EXPECT_EQ(record.GETRewardTimes, won + 1);
            EXPECT_GT(record.CashPool(), 0) << "the envelope reached a pool that was reset, not infinite";
            EXPECT_LT(record.CashPool(), 100);
        } else {
            ASSERT_TRUE(Press(board->closeBtn));
            game.StepSeconds(0.5);
        }
        EXPECT_FALSE(Open(UIPageId::ChallengeLevelSettle));
        EXPECT_TRUE(Open(UIPageId::Main)) << "the main level goes on";
        RecordManager::Save();
        std::optional<RecordData> saved = IOHelper::GetData(RecordManager::Instance()->filename);
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(RecordLoadRange::Apply(*saved).empty()) << "the next start loads the save unchanged";
    }
}

}  // namespace
