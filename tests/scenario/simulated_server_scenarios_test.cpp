// The desktop's simulated withdrawal server in the running game: every answer the wallet handles,
// scripted by a scenario, shows its message and moves money only when paid; paid withdrawals are
// kept in the data folder and listed on the records page with their state, also by a server
// opened again; tiers come from the scenario; a slow reply and a failed request arrive as such.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "platform/desktop/PCHandler.h"
#include "platform/desktop/SimulatedServer.h"
#include "rewards/RecordContentField.h"
#include "rewards/RecordPage.h"
#include "tests/scenario/CashoutScenario.h"

namespace {

using Quorlen::Tools::PCHandler;
using Quorlen::Tools::SimulatedServer;
using scenario::CashoutScenarioTest;

class SimulatedServerScenarioTest : public CashoutScenarioTest {
protected:
    void TearDown() override {
        PCHandler::UseSimulatedServer(nullptr);
        CashoutScenarioTest::TearDown();
    }
    std::string StateFile() const { return engine::Paths::PersistentDataPath() + "/SimulatedServer.json"; }
    // The game's own desktop handler answers from a server with this scenario; the tiers are
    // asked for again, as at start-up.
    void Serve(const std::string& scenario) {
        const std::string file = engine::Paths::PersistentDataPath() + "/scenario.json";
        std::ofstream(file) << scenario;
        std::string error;
        auto simulated = SimulatedServer::Open(file, StateFile(), error);
        ASSERT_TRUE(simulated) << error;
        PCHandler::UseSimulatedServer(std::move(simulated));
        GameController::ResetCashRules(nullptr);
        game.Step(1);
    }
    // Level index 1 (no interstitial over the wallet) with tier 1's videos counted.
    WalletPage* Wallet() {
        PlayLevel(1);
        Record().totalADNum = 3;
        Record().SetCashPool(1.0);
        return OpenWallet();
    }
};

TEST_F(SimulatedServerScenarioTest, EveryAnswerTheWalletHandlesShowsItsMessageAndOnlyAPayoutMovesMoney) {
    struct Case {
        const char* answer;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"ec": 0, "status": -1})", Term("idt_Withdrawstatus_1")},
        {R"({"ec": 0, "status": -2})", Term("idt_Withdrawstatus_2")},
        {R"({"ec": 0, "status": -3})", Term("idt_Withdrawstatus_3")},
        // The first tier asks for level 5.
        {R"({"ec": 0, "status": -4})", Term("idt_WanCheng") + "5" + Term("idt_GUAN") + Term("idt_CaiTiXian")},
        {R"({"ec": 0, "status": -5})", Term("idt_Withdrawstatus_5")},
        {R"({"ec": 0, "status": -6})", Term("idt_Withdrawstatus_6")},
        {R"({"ec": 0, "status": 7})", "wrong status number"},
        {R"({"ec": 1})", Term("idt_Withdrawec1")},
        {R"({"ec": 2})", Term("idt_Withdrawec2")},
        {R"({"ec": -1})", Term("idt_Withdrawec_1")},
        {R"({"ec": -3})", Term("idt_Withdrawec_3")},
        {R"({"ec": -4})", Term("idt_Withdrawec_4")},
        {R"({"ec": -6})", Term("idt_Withdrawec_6")},
        {R"({"ec": -7})", Term("idt_Withdrawec_7")},
        {R"({"ec": 9})", "wrong ec"},
        {R"({"fail": true})", Term("idt_WithdrawFailed")},
        {R"({"listed": 2})", Term("idt_Withdrawstatus0")},
    };
    std::string answers;
    for (const Case& c : cases) answers += (answers.empty() ? "" : ",") + std::string(c.answer);
    Serve(R"({"withdraw": [)" + answers + R"(], "record": {"delay": 0}})");
    WalletPage* page = Wallet();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(Press(Row(page, 0)->getCashBtn)) << cases[i].answer;
        game.Step(1);
        EXPECT_EQ(page->infoText->text, cases[i].message) << cases[i].answer;
        if (i + 1 < cases.size()) {
            EXPECT_DOUBLE_EQ(Record().CashPool(), 1.0) << cases[i].answer;
            EXPECT_TRUE(Row(page, 0)->gameObject()->activeSelf()) << cases[i].answer;
        }
    }
    // The last one paid: the pool, the row, and the server's books.
    EXPECT_NEAR(Record().CashPool(), 0.7, 1e-6);
    EXPECT_FALSE(Row(page, 0)->gameObject()->activeSelf());
    SimulatedServer* books = PCHandler::simulatedServer();
    ASSERT_EQ(books->withdrawals().size(), 1u);
    EXPECT_DOUBLE_EQ(books->withdrawals()[0].cash, 0.3);
    EXPECT_EQ(books->withdrawals()[0].status, 2);

    // The records page lists the player's own withdrawal with the state the scenario gave it.
    ASSERT_TRUE(Press(page->recordText));
    game.Step(2);
    auto* records = UIController::GetPage<RecordPage>(UIPageId::Record);
    ASSERT_NE(records, nullptr);
    ASSERT_FALSE(records->recordContentFields.empty());
    RecordContentField* row = records->recordContentFields[0];
    EXPECT_TRUE(row->gameObject()->activeInHierarchy());
    EXPECT_EQ(row->cashText->text, Rewards::CashText(0.3));
    EXPECT_EQ(row->timeText->text, books->withdrawals()[0].insertTime);
    EXPECT_EQ(row->stateText->text, Term("idt_WithdrawRecordStatus2"));
    EXPECT_FALSE(records->recordContentFields.size() > 1 && records->recordContentFields[1]->gameObject()->activeInHierarchy());

    // Kept in the data folder: a server opened again lists it and goes on with the script's next turn.
    std::string error;
    auto again = SimulatedServer::Open(engine::Paths::PersistentDataPath() + "/scenario.json", StateFile(), error);
    ASSERT_TRUE(again) << error;
    ASSERT_EQ(again->withdrawals().size(), 1u);
    EXPECT_EQ(again->withdrawals()[0].insertTime, books->withdrawals()[0].insertTime);
    EXPECT_NE(again->Withdraw(1, 0.3f, "2030-01-01 00:00:00").text.find(R"("status":0)"), std::string::npos);
    EXPECT_EQ(again->withdrawals().size(), 2u);
}

TEST_F(SimulatedServerScenarioTest, ASlowReplyComesAfterItsDelayAndTheTiersComeFromTheScenario) {
    Serve(R"({"tiers": [{"degree": 1, "cash": 50, "logindaylimit": 1, "videonumlimiit": 3, "levellimit": 2},
                        {"degree": 2, "cash": 80, "logindaylimit": 1, "videonumlimiit": 4, "levellimit": 3},
                        {"degree": 3, "cash": 100, "logindaylimit": 1, "videonumlimiit": 5, "levellimit": 4},
                        {"degree": 4, "cash": 100, "logindaylimit": 1, "videonumlimiit": 6, "levellimit": 5},
                        {"degree": 5, "cash": 200, "logindaylimit": 1, "videonumlimiit": 7, "levellimit": 6},
                        {"degree": 6, "cash": 500, "logindaylimit": 1, "videonumlimiit": 8, "levellimit": 7}],
             "withdraw": [{"delay": 2}]})");
    ASSERT_EQ(GameController::LevelDatabase()->cashRules.size(), 6u);
    WalletPage* page = Wallet();
    ASSERT_EQ(page->walletContentFields.size(), 6u);
    EXPECT_EQ(Row(page, 5)->rmbText->text, Rewards::CashText(5.0));
    const std::string before = page->infoText->text;
    ASSERT_TRUE(Press(Row(page, 0)->getCashBtn));
    game.StepSeconds(1.5);
    EXPECT_EQ(page->infoText->text, before);
    EXPECT_DOUBLE_EQ(Record().CashPool(), 1.0);
    game.StepSeconds(1.0);
    EXPECT_EQ(page->infoText->text, Term("idt_Withdrawstatus0"));
    EXPECT_NEAR(Record().CashPool(), 0.5, 1e-6);
}

TEST_F(SimulatedServerScenarioTest, ARefusalTakesTheServersFiguresAndABadHistoryChangesNothing) {
    Serve(R"({"withdraw": [{"ec": 0, "status": -1}], "player": {"videonum": 20, "totalcash": 2.5, "maxlevel": 4},
             "record": {"ec": 1, "delay": 0}})");
    WalletPage* page = Wallet();
    Record().GetRMB = {false, true, false, false};
    ASSERT_TRUE(Press(Row(page, 0)->getCashBtn));
    game.Step(1);
    EXPECT_EQ(page->infoText->text, Term("idt_Withdrawstatus_1"));
    EXPECT_EQ(Record().totalADNum, 20);
    EXPECT_DOUBLE_EQ(Record().CashPool(), 2.5);
    // The history's ec 1 is no history: the tiers stay as they were.
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(PCHandler::simulatedServer()->withdrawals().empty());
}

TEST(SimulatedServerFilesTest, UnsoundScenariosAndStatesAreRefusedWithTheirReason) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("simulated-server-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string scenario = (dir / "scenario.json").string(), state = (dir / "state.json").string();
    auto refused = [&](const std::string& scenarioText, const std::string& stateText) {
        std::ofstream(scenario) << scenarioText;
        fs::remove(state);
        if (!stateText.empty()) std::ofstream(state) << stateText;
        std::string error;
        EXPECT_FALSE(SimulatedServer::Open(scenario, state, error)) << scenarioText << " / " << stateText;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        return error;
    };
    struct Case {
        const char* scenario;
        const char* reason;
    };
    const Case scenarios[] = {
        {"tiers: 1", "it is not JSON"},
        {"[]", "the scenario is not an object"},
        {R"({"withdrawals": []})", "has no member \"withdrawals\""},
        {R"({"tiers": []})", "tiers is not a list of 1 to 100 tiers"},
        {R"({"tiers": [{"degree": 1, "cash": 30}]})", "tiers[0] has no \"logindaylimit\""},
        {R"({"tiers": [{"degree": 0, "cash": 30, "logindaylimit": 1, "videonumlimiit": 3, "levellimit": 5}]})",
         "tiers[0].degree is out of range"},
        {R"({"tiers": [{"degree": 1, "cash": "30", "logindaylimit": 1, "videonumlimiit": 3, "levellimit": 5}]})",
         "tiers[0].cash is not a whole number"},
        {R"({"withdraw": [{"status": -2, "stauts": 1}]})", "withdraw[0] has no member \"stauts\""},
        {R"({"withdraw": [{"delay": -1}]})", "withdraw[0].delay is out of range"},
        {R"({"withdraw": [{"delay": 1e9}]})", "withdraw[0].delay is out of range"},
        {R"({"withdraw": [{"fail": "yes"}]})", "withdraw[0].fail is not true or false"},
        {R"({"withdraw": [{"listed": 7}]})", "withdraw[0].listed is out of range"},
        {R"({"record": {"status": 0}})", "record has no member \"status\""},
        {R"({"player": {"videonum": -3}})", "player.videonum is out of range"},
    };
    for (const Case& c : scenarios) {
        const std::string error = refused(c.scenario, "");
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.scenario << ": " << error;
        EXPECT_NE(error.find("is not a server scenario"), std::string::npos) << error;
    }
    const Case states[] = {
        {"{", "it is not JSON"},
        {R"({"withdrawals": [{"insertTime": "t", "cash": 0.3, "status": 9, "type": "cash"}]})", "status is out of range"},
        {R"({"withdrawals": [{"cash": 0.3, "status": 4, "type": "cash"}]})", "lacks its time or type"},
        {R"({"answered": -1})", "answered is out of range"},
        {R"({"owner": "me"})", "has no member \"owner\""},
    };
    for (const Case& c : states) {
        const std::string error = refused("{}", c.scenario);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.scenario << ": " << error;
        EXPECT_NE(error.find("remove it to start a new account"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(SimulatedServer::Open((dir / "none.json").string(), state, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
