// The withdrawal records and rules pages in the running game, opened from the wallet: the
// player's identity, one row per past withdrawal with its state, the note when there is none,
// the refresh flag, the normal speed while the records show, and the rules text.
#include "engine/core/Time.h"
#include "flow/services/TimeController.h"
#include "rewards/RecordContentField.h"
#include "rewards/RecordPage.h"
#include "rewards/RulePage.h"
#include "rewards/SpeedUpPage.h"
#include "tests/scenario/CashoutScenario.h"

namespace {

using scenario::CashoutScenarioTest;

// Drives the records, rules and speed-up pages through real button presses and reads the results
// from the pages' texts and rows. A test opens the records through the wallet, then either waits
// for the desktop server or, after BindStandIns, answers the captured request itself with a chosen
// JSON text. Time matters between two openings: the page asks the server again only once its half
// second has run out, so tests either step past it or stay inside it on purpose.
class RecordsScenarioTest : public CashoutScenarioTest {
protected:
    RecordPage* OpenRecords() {
        // A wallet still open from an earlier visit is used as it is, so a test can call this
        // several times.
        WalletPage* wallet = UIController::IsOpened(UIPageId::Wallet) ? UIController::GetPage<WalletPage>(UIPageId::Wallet)
                                                                      : OpenWallet();
        if (!wallet) {
            // ADD_FAILURE with a return, because the fatal ASSERT macros work only in functions
            // returning void.
            ADD_FAILURE() << "no wallet";
            return nullptr;
        }
        EXPECT_TRUE(Press(wallet->recordText));
        EXPECT_TRUE(UIController::IsOpened(UIPageId::Record));
        return UIController::GetPage<RecordPage>(UIPageId::Record);
    }
    // Leaves the page ready for a fresh request: the 0.6 s step outlasts the half second in which
    // reopening shows the stored answer. Tests of that window press closeBtn themselves instead.
    void CloseRecords(RecordPage* page) {
        ASSERT_TRUE(Press(page->closeBtn));
        EXPECT_FALSE(UIController::IsOpened(UIPageId::Record));
        game.StepSeconds(0.6);  // the refresh flag is set again
    }
    // Keeps the page's row order, so index i is the i-th visible row. Rows waiting unused are left
    // out, and so are rows whose parent is inactive.
    std::vector<RecordContentField*> ShownRows(RecordPage* page) {
        std::vector<RecordContentField*> shown;
        for (auto* row : page->recordContentFields)
            if (row->gameObject()->activeInHierarchy()) shown.push_back(row);
        return shown;
    }
};

// Runs without BindStandIns, so the built-in desktop server answers. The rows exist before the
// answer but stay hidden; 1.1 s steps just past its one second delay.
TEST_F(RecordsScenarioTest, TheDesktopServersHistoryArrivesASecondLater) {
    RecordPage* page = OpenRecords();
    EXPECT_EQ(page->playerNameText->text, "TestName");
    EXPECT_EQ(page->playerIDText->text, "002");
    EXPECT_EQ(page->playerPidText->text, "001");
    ASSERT_EQ(page->recordContentFields.size(), 4u);  // one per tier
    EXPECT_TRUE(ShownRows(page).empty());
    game.StepSeconds(1.1);
    auto rows = ShownRows(page);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->cashText->text, Rewards::CashText(0.3));
    EXPECT_EQ(rows[0]->timeText->text, "2021-07-26 15:27:15");
    EXPECT_EQ(rows[0]->stateText->text, Term("idt_WithdrawRecordStatus4"));
    EXPECT_FALSE(page->noInfo->activeSelf());
}

TEST_F(RecordsScenarioTest, EveryPastWithdrawalHasARowWithItsStateAlsoBeyondTheTierCount) {
    BindStandIns();
    RecordPage* page = OpenRecords();
    EXPECT_EQ(page->playerNameText->text, "微信玩家");
    EXPECT_EQ(page->playerIDText->text, "player-42");
    EXPECT_EQ(page->playerPidText->text, "pid-7");
    ASSERT_EQ(server.recordRequests.size(), 1u);
    // Builds one entry per status 0 to 6, each with its own date and cash so that a mixed-up row
    // shows. Status 2, for example, gives "2026-12-03 10:00:00" and 2.3. The comma goes before
    // every entry but the first.
    std::string history = R"({"ec":0,"data":[)";
    for (int status = 0; status <= 6; ++status)
        history += std::string(status ? "," : "") + R"({"insertTime":"2026-12-0)" + std::to_string(status + 1) +
                   R"( 10:00:00","cash":)" + std::to_string(0.3 + status) + R"(,"status":)" + std::to_string(status) +
                   R"(,"type":"cash"})";
    server.AnswerRecord(history + "]}");
    auto rows = ShownRows(page);
    ASSERT_EQ(rows.size(), 7u);  // four tiers, seven withdrawals
    for (int status = 0; status <= 6; ++status) {
        const auto* row = rows[static_cast<std::size_t>(status)];
        EXPECT_EQ(row->cashText->text, Rewards::CashText(0.3 + status));
        EXPECT_EQ(row->timeText->text, "2026-12-0" + std::to_string(status + 1) + " 10:00:00");
        EXPECT_EQ(row->stateText->text, Term("idt_WithdrawRecordStatus" + std::to_string(status))) << status;
    }
    // The rows stack top down.
    EXPECT_GT(rows[0]->transform()->position().y, rows[6]->transform()->position().y);
    EXPECT_FALSE(page->noInfo->activeSelf());

    // A state the game does not know leaves the row's state as it was.
    CloseRecords(page);
    EXPECT_TRUE(ShownRows(page).empty());
    OpenRecords();
    ASSERT_EQ(server.recordRequests.size(), 2u);
    // Row 0 last showed status 0. Status 7 has no text of its own, so the time changes to "later"
    // while the state text stays that of status 0.
    server.AnswerRecord(R"({"ec":0,"data":[{"insertTime":"later","cash":1,"status":7,"type":"cash"}]})");
    rows = ShownRows(page);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->timeText->text, "later");
    EXPECT_EQ(rows[0]->stateText->text, Term("idt_WithdrawRecordStatus0"));
}

struct NoHistory {
    const char* reply;  // empty: the request failed
};

class NoHistoryTest : public RecordsScenarioTest, public ::testing::WithParamInterface<NoHistory> {};

TEST_P(NoHistoryTest, ShowsTheNoteAndNoRow) {
    BindStandIns();
    RecordPage* page = OpenRecords();
    server.AnswerRecord(GetParam().reply);
    EXPECT_TRUE(page->noInfo->activeInHierarchy());
    EXPECT_TRUE(ShownRows(page).empty());
    // Within the half second the page shows what it was told last, without asking again.
    ASSERT_TRUE(Press(page->closeBtn));
    // Reopened with no time stepped in between, so the request count stays at 1 and the note has
    // to come from the earlier answer.
    OpenRecords();
    EXPECT_EQ(server.recordRequests.size(), 1u);
    EXPECT_TRUE(page->noInfo->activeInHierarchy());
}

// An empty list, a missing list, an error code and a failed request all count as no history. The
// ec 5 case carries a complete entry, which must not become a row.
INSTANTIATE_TEST_SUITE_P(Answers, NoHistoryTest,
                         ::testing::Values(NoHistory{R"({"ec":0,"data":[]})"}, NoHistory{R"({"ec":0})"},
                                           NoHistory{R"({"ec":5,"data":[{"insertTime":"x","cash":1,"status":4}]})"},
                                           NoHistory{""}));

TEST_F(RecordsScenarioTest, WithinTheHalfSecondTheStoredHistoryIsShownAgain) {
    BindStandIns();
    RecordPage* page = OpenRecords();
    server.AnswerRecord(R"({"ec":0,"data":[{"insertTime":"kept","cash":0.3,"status":1,"type":"cash"}]})");
    // Pressed directly, because CloseRecords would step 0.6 s and the reopening would then send a
    // second request.
    ASSERT_TRUE(Press(page->closeBtn));
    OpenRecords();
    EXPECT_EQ(server.recordRequests.size(), 1u);
    auto rows = ShownRows(page);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->timeText->text, "kept");
}

TEST_F(RecordsScenarioTest, TheRecordsShowAtNormalSpeed) {
    // The saved setting and the running speed are set separately, so the test can tell that only
    // the running one drops to 1.
    Record().SpeedUpScale = 2;
    TimeController::SpeedUpGame(2);
    OpenRecords();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Record().SpeedUpScale, 2);  // the saved setting is not touched
}

TEST_F(RecordsScenarioTest, TheRulesOpenFromTheWalletAndClose) {
    WalletPage* wallet = OpenWallet();
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(Press(wallet->ruleText));
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Rule));
    EXPECT_EQ(game.TextOf("RuleText"), Term("idt_RuleText"));
    auto* rules = UIController::GetPage<RulePage>(UIPageId::Rule);
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(Press(rules->closeBtn));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Rule));
    // The rules lie over the wallet, and closing them must not close it too.
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Wallet));
}

// The page is registered, yet the speed button doubles the time scale directly instead of opening
// it.
TEST_F(RecordsScenarioTest, TheSpeedUpPageExistsAndNothingOpensIt) {
    ASSERT_NE(UIController::GetPage<SpeedUpPage>(UIPageId::SpeedUp), nullptr);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::SpeedUp));
    PlayLevel(6);  // the speed button is unlocked
    ASSERT_TRUE(game.Tap("SpeedUpButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);  // it switches the speed itself
    EXPECT_FALSE(UIController::IsOpened(UIPageId::SpeedUp));
}

}  // namespace
