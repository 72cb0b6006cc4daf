// The wallet in the running game: the tiers' progress from the counted videos, a withdrawal of a
// complete tier, every answer of the withdrawal server with its message, the re-sync after every
// answer but a payout, the floating message, the delayed interstitial, and the settle page's bar
// after a withdrawal.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "flow/services/Loc.h"
#include "rewards/RewardEvents.h"
#include "rewards/SettlePage.h"
#include "tests/scenario/CashoutScenario.h"

namespace {

using scenario::CashoutScenarioTest;

constexpr const char* kPaid = R"({"ec":0,"status":0,"totalcash":9.7,"orderid":2})";

class WalletScenarioTest : public CashoutScenarioTest {
protected:
    // The wallet at level index 3 with the given counted videos and pool; tiers 3, 14, 14, 14.
    WalletPage* WalletWith(int videos, double pool) {
        BindStandIns();
        PlayLevel(3);
        Record().totalADNum = videos;
        Record().SetCashPool(pool);
        return OpenWallet();
    }
    // Taps tier i's withdraw button; the request waits for the test's answer.
    void Withdraw(WalletPage* page, int i) { ASSERT_TRUE(Press(Row(page, i)->getCashBtn)); }
};

TEST_F(WalletScenarioTest, EachTierShowsItsProgressFromTheCountedVideos) {
    WalletPage* page = WalletWith(5, 1.0);
    ASSERT_EQ(page->walletContentFields.size(), 4u);
    EXPECT_EQ(page->cashPoolText->text, Rewards::CashText(1.0));
    EXPECT_EQ(Row(page, 0)->rmbText->text, Rewards::CashText(0.3));
    EXPECT_EQ(Row(page, 0)->persentageText->text, "100%");
    EXPECT_TRUE(Row(page, 0)->Marker()->activeSelf());
    // Only the videos since the previous tier count: (5 - 3) / (14 - 3).
    EXPECT_EQ(Row(page, 1)->persentageText->text, "18%");
    EXPECT_FALSE(Row(page, 1)->Marker()->activeSelf());
    EXPECT_EQ(Row(page, 2)->persentageText->text, "0%");
    EXPECT_EQ(Row(page, 3)->persentageText->text, "0%");
    EXPECT_EQ(Record().nowWalletContentIndex, 1);

    // Every tier reached: none is current and the index stays. The rows are not built again.
    auto rows = page->walletContentFields;
    Record().totalADNum = 14;
    Events::OnWalletUpdate.Broadcast();
    EXPECT_EQ(page->walletContentFields, rows);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Row(page, i)->persentageText->text, "100%") << i;
    EXPECT_EQ(Record().nowWalletContentIndex, 1);
}

TEST_F(WalletScenarioTest, ARowBelowAFullBarLooksUnavailableSendsNothingAndSaysWhatIsLeft) {
    struct Case {
        int videos, row;
        const char* language;
        const char* message;  // the floating line after the tap
    };
    // Tiers at 3, 14, 14, 14 videos.
    for (const Case c : {Case{13, 1, "English", "Watch 1 more video to withdraw this tier"},
                         Case{5, 1, "English", "Watch 9 more videos to withdraw this tier"},
                         Case{5, 3, "Chinese", "再看9个视频即可提现这一档"},
                         Case{0, 0, "Chinese", "再看3个视频即可提现这一档"}}) {
        SCOPED_TRACE(std::to_string(c.videos) + " videos, row " + std::to_string(c.row) + ", " + c.language);
        Loc::ChangeLanguageTo(c.language);
        WalletPage* page = WalletWith(c.videos, 1.0);
        const auto* face = Row(page, c.row)->getCashBtn->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->sprite, nullptr);
        EXPECT_EQ(face->sprite->name, "button_grey.png") << "an incomplete tier looks like a complete one";
        Withdraw(page, c.row);
        EXPECT_TRUE(server.withdrawals.empty());
        EXPECT_EQ(page->infoText->text, c.message);
        EXPECT_TRUE(page->infoTransform->gameObject()->activeSelf());
        UIController::Close(UIPageId::Wallet);
    }
    Loc::ChangeLanguageTo("English");
    WalletPage* page = WalletWith(3, 1.0);
    EXPECT_EQ(Row(page, 0)->getCashBtn->gameObject()->GetComponent<engine::Image>()->sprite->name, "button_yellow.png");
}

TEST_F(WalletScenarioTest, WithdrawingACompleteTierTakesExactlyItsAmountAndHidesTheRow) {
    WalletPage* page = WalletWith(3, 1.0);
    Withdraw(page, 0);
    ASSERT_EQ(server.withdrawals.size(), 1u);
    EXPECT_EQ(server.withdrawals[0].degree, 1);
    EXPECT_FLOAT_EQ(server.withdrawals[0].cash, 0.3f);

    server.AnswerWithdraw(kPaid);
    EXPECT_NEAR(Record().CashPool(), 0.7, 1e-6);
    EXPECT_EQ(page->cashPoolText->text, Rewards::CashText(0.7));
    EXPECT_FALSE(Row(page, 0)->gameObject()->activeSelf());
    EXPECT_TRUE(Row(page, 1)->gameObject()->activeSelf());
    ASSERT_GE(Record().GetRMB.size(), 1u);
    EXPECT_TRUE(Record().GetRMB[0]);
    RecordData saved = Saved();
    EXPECT_NEAR(saved.CashPool(), 0.7, 1e-6);
    ASSERT_GE(saved.GetRMB.size(), 1u);
    EXPECT_TRUE(saved.GetRMB[0]);
    EXPECT_EQ(page->infoText->text, Term("idt_Withdrawstatus0"));
    EXPECT_TRUE(page->infoTransform->gameObject()->activeSelf());
    EXPECT_EQ(analytics.events, std::vector<std::string>{"TotalCashChanged 0.30"});
    // A payout is not re-read from the server.
    EXPECT_TRUE(server.playerDataRequests.empty());
    EXPECT_TRUE(server.recordRequests.empty());
    EXPECT_TRUE(GameController::Pages().isWithdraw);

    // A pool below the amount ends at 0, not below.
    Record().totalADNum = 14;
    Record().SetCashPool(0.1);
    Events::OnWalletUpdate.Broadcast();
    Withdraw(page, 1);
    server.AnswerWithdraw(kPaid);
    EXPECT_EQ(Record().CashPool(), 0.0);
}

TEST_F(WalletScenarioTest, ASuccessAnsweredTwicePaysOutOnce) {
    WalletPage* page = WalletWith(3, 1.0);
    Withdraw(page, 0);
    server.AnswerWithdraw(kPaid);
    server.AnswerWithdraw(kPaid);
    EXPECT_NEAR(Record().CashPool(), 0.7, 1e-6);
    EXPECT_NEAR(Saved().CashPool(), 0.7, 1e-6);
    EXPECT_EQ(analytics.events, std::vector<std::string>{"TotalCashChanged 0.30"});
}

TEST_F(WalletScenarioTest, NoWithdrawalStartsWhileTheRecordCannotBeSaved) {
    WalletPage* page = WalletWith(3, 1.0);
    // A folder where the save goes: no write can replace it (a full disk fails the same way).
    RecordManager::WaitForPendingSaves();
    const std::string file = RecordManager::Instance()->filename;
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    Withdraw(page, 0);
    EXPECT_TRUE(server.withdrawals.empty());
    EXPECT_EQ(page->infoText->text, Term("idt_WithdrawNoSave"));
    EXPECT_TRUE(page->infoTransform->gameObject()->activeSelf());
    EXPECT_NEAR(Record().CashPool(), 1.0, 1e-9);

    // Once saving works again, the same press withdraws.
    std::filesystem::remove(file);
    game.StepSeconds(1.0);
    Withdraw(page, 0);
    EXPECT_EQ(server.withdrawals.size(), 1u);
}

struct Outcome {
    const char* reply;    // the server's text; empty: the request failed on the way
    const char* term;     // the message's term; nullptr: the message below is literal
    const char* literal;
};

class WithdrawOutcomeTest : public WalletScenarioTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(WithdrawOutcomeTest, EveryRefusalShowsItsMessageAndResyncs) {
    WalletPage* page = WalletWith(3, 1.0);
    Withdraw(page, 0);
    server.AnswerWithdraw(GetParam().reply);
    EXPECT_EQ(page->infoText->text, GetParam().term ? Term(GetParam().term) : std::string(GetParam().literal));
    EXPECT_TRUE(page->infoTransform->gameObject()->activeSelf());
    // Nothing was paid, and the server's figures are asked for.
    EXPECT_DOUBLE_EQ(Record().CashPool(), 1.0);
    EXPECT_TRUE(Row(page, 0)->gameObject()->activeSelf());
    EXPECT_FALSE(Record().GetRMB[0]);
    EXPECT_EQ(server.playerDataRequests.size(), 1u);
    EXPECT_EQ(server.recordRequests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Server, WithdrawOutcomeTest,
    ::testing::Values(Outcome{"", "idt_WithdrawFailed", nullptr},
                      Outcome{R"({"ec":0,"status":-1})", "idt_Withdrawstatus_1", nullptr},
                      Outcome{R"({"ec":0,"status":-2})", "idt_Withdrawstatus_2", nullptr},
                      Outcome{R"({"ec":0,"status":-3})", "idt_Withdrawstatus_3", nullptr},
                      Outcome{R"({"ec":0,"status":-5})", "idt_Withdrawstatus_5", nullptr},
                      Outcome{R"({"ec":0,"status":-6})", "idt_Withdrawstatus_6", nullptr},
                      Outcome{R"({"ec":0,"status":-9})", nullptr, "wrong status number"},
                      Outcome{R"({"ec":0,"status":3})", nullptr, "wrong status number"},
                      Outcome{R"({"ec":1,"status":0})", "idt_Withdrawec1", nullptr},
                      Outcome{R"({"ec":2})", "idt_Withdrawec2", nullptr},
                      Outcome{R"({"ec":-1})", "idt_Withdrawec_1", nullptr},
                      Outcome{R"({"ec":-3})", "idt_Withdrawec_3", nullptr},
                      Outcome{R"({"ec":-4})", "idt_Withdrawec_4", nullptr},
                      Outcome{R"({"ec":-6})", "idt_Withdrawec_6", nullptr},
                      Outcome{R"({"ec":-7})", "idt_Withdrawec_7", nullptr},
                      Outcome{R"({"ec":-2})", nullptr, "wrong ec"},
                      Outcome{R"({"ec":-5,"status":0})", nullptr, "wrong ec"},
                      Outcome{R"({"ec":42})", nullptr, "wrong ec"}));

TEST_F(WalletScenarioTest, TooFewLevelsNamesTheLevelToComplete) {
    WalletPage* page = WalletWith(3, 1.0);
    Withdraw(page, 0);
    server.AnswerWithdraw(R"({"ec":0,"status":-4})");
    // The first tier asks for level 5 (kept as 4 in the tier list).
    ASSERT_EQ(GameController::LevelDatabase()->cashRules[0].levellimit, 4);
    EXPECT_EQ(page->infoText->text, Term("idt_WanCheng") + "5" + Term("idt_GUAN") + Term("idt_CaiTiXian"));
    EXPECT_EQ(server.playerDataRequests.size(), 1u);
}

TEST_F(WalletScenarioTest, ARefusedWithdrawalTakesTheServersFiguresAndHistory) {
    WalletPage* page = WalletWith(3, 1.0);
    Withdraw(page, 0);
    server.AnswerWithdraw(R"({"ec":0,"status":-1})");
    server.AnswerPlayerData(R"({"ec":0,"data":{"videonum":20,"totalcash":2.5,"maxlevel":4}})");
    EXPECT_EQ(Record().totalADNum, 20);
    EXPECT_DOUBLE_EQ(Record().CashPool(), 2.5);
    // Two past withdrawals mark the first two tiers, whatever their degrees.
    server.AnswerRecord(R"({"ec":0,"data":[{"insertTime":"t1","cash":0.3,"status":4,"degree":3,"type":"cash"},)"
                        R"({"insertTime":"t2","cash":0.3,"status":0,"degree":4,"type":"cash"}]})");
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{true, true, false, false}));
    RecordData saved = Saved();
    EXPECT_EQ(saved.totalADNum, 20);
    EXPECT_EQ(saved.GetRMB, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(Row(page, 0)->gameObject()->activeSelf());
    EXPECT_FALSE(Row(page, 1)->gameObject()->activeSelf());
    EXPECT_EQ(Row(page, 2)->persentageText->text, "100%");
    EXPECT_EQ(Row(page, 3)->persentageText->text, "100%");

    // A bad re-sync answer changes nothing; a row once hidden stays hidden.
    Withdraw(page, 2);
    server.AnswerWithdraw(R"({"ec":1})");
    server.AnswerPlayerData(R"({"ec":3,"data":{"videonum":0,"totalcash":0}})");
    server.AnswerRecord(R"({"ec":0,"data":[]})");
    EXPECT_EQ(Record().totalADNum, 20);
    EXPECT_DOUBLE_EQ(Record().CashPool(), 2.5);
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(Row(page, 0)->gameObject()->activeSelf());
    EXPECT_FALSE(Row(page, 1)->gameObject()->activeSelf());
    // Failed transports are ignored too.
    Withdraw(page, 2);
    server.AnswerWithdraw("");
    server.AnswerPlayerData("");
    server.AnswerRecord("");
    EXPECT_EQ(Record().totalADNum, 20);
}

TEST_F(WalletScenarioTest, TheMessageFloatsUpAndComesBackHidden) {
    WalletPage* page = WalletWith(3, 1.0);
    engine::Transform* info = page->infoTransform;
    const float y0 = info->localPosition().y;
    EXPECT_FALSE(info->gameObject()->activeSelf());
    Withdraw(page, 0);
    server.AnswerWithdraw(R"({"ec":0,"status":-2})");
    game.StepSeconds(0.2);
    EXPECT_TRUE(info->gameObject()->activeSelf());
    EXPECT_GT(info->localPosition().y, y0);
    // A second message while the first still floats adds its own rise.
    Withdraw(page, 0);
    server.AnswerWithdraw(R"({"ec":0,"status":-2})");
    game.StepSeconds(0.3);
    EXPECT_GT(info->localPosition().y - y0, WalletPage::kInfoRise);
    game.StepSeconds(0.5);
    EXPECT_NEAR(info->localPosition().y, y0, 1e-3);
    EXPECT_FALSE(info->gameObject()->activeSelf());
}

TEST_F(WalletScenarioTest, TheInterstitialComesOneSecondAfterOpeningFromTheThirdLevel) {
    WalletWith(3, 1.0);  // level index 3; 0.5 s have passed
    game.StepSeconds(0.4);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);
    game.StepSeconds(0.2);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);
    game.StepSeconds(2);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);
}

TEST_F(WalletScenarioTest, ClosingTheWalletWithinTheSecondDropsTheInterstitial) {
    WalletPage* page = WalletWith(3, 1.0);
    ASSERT_TRUE(Press(page->closeBtn));
    game.StepSeconds(0.4);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));
    game.StepSeconds(1);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);
}

TEST_F(WalletScenarioTest, TheFirstTwoLevelsShowNoInterstitialFromTheWallet) {
    BindStandIns();
    PlayLevel(1);
    OpenWallet();
    game.StepSeconds(2);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);
}

TEST_F(WalletScenarioTest, AWithdrawalFromTheSettlePageStartsItsBarOnTheNextTier) {
    BindStandIns();
    PlayLevel(3);
    Record().totalADNum = 3;
    Record().nowWalletContentIndex = 0;
    Record().SetCashPool(1.0);
    auto* settle = static_cast<SettlePage*>(UIController::Open(UIPageId::Settle));
    // The bar is full on the first tier; its opening had the wallet find the next one.
    EXPECT_EQ(settle->sliderText->text, "100%");
    EXPECT_EQ(settle->accelerateText->text, Term("idt_Withdrawal"));
    EXPECT_EQ(Record().nowWalletContentIndex, 1);
    game.StepSeconds(2.1);
    ASSERT_TRUE(Press(settle->accelerateBtn));  // the full bar's button withdraws
    game.StepSeconds(0.5);
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Wallet));
    auto* wallet = UIController::GetPage<WalletPage>(UIPageId::Wallet);
    ASSERT_NE(wallet, nullptr);
    // The wallet is drawn over the settle page.
    EXPECT_GT(wallet->transform()->GetSiblingIndex(), settle->transform()->GetSiblingIndex());
    Withdraw(wallet, 0);
    server.AnswerWithdraw(kPaid);

    EXPECT_EQ(settle->sliderText->text, "0%");
    EXPECT_EQ(settle->accelerateText->text, Term("Accelerate"));
    EXPECT_EQ(GameController::Pages().sliderAimValue, 0.0f);
    EXPECT_NEAR(Record().CashPool(), 0.7, 1e-6);
    // Back on the settle page, its video button offers a video again.
    ASSERT_TRUE(Press(wallet->closeBtn));
    game.StepSeconds(0.5);
    ASSERT_TRUE(Press(settle->accelerateBtn));
    EXPECT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 1);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));
}

// The records and the rules open over the wallet: nothing the wallet can be pressed by shows
// around their panels, as if it were theirs.
TEST_F(WalletScenarioTest, ThePagesOverTheWalletCoverItsButtons) {
    auto box = [](engine::Transform* t) {
        const auto c = engine::AsRect(t)->GetWorldCorners();
        float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
        for (const auto& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    // Upright and short, wide windows, where every page takes its wide arrangement.
    for (const auto& [w, h] : {std::pair{720, 1280}, {1280, 720}, {2560, 1080}})
    for (const UIPageId over : {UIPageId::Rule, UIPageId::Record}) {
        SCOPED_TRACE(testing::Message() << UIPageIdName(over) << " at " << w << "x" << h);
        engine::Screen::SetSize(w, h);
        engine::Canvas::UpdateAllLayouts();  // as the next frame drawn would
        WalletPage* wallet = WalletWith(5, 1.0);
        UIBasePage* page = UIController::Open(over);
        ASSERT_NE(page, nullptr);
        game.StepSeconds(1);
        engine::Transform* panel = nullptr;
        for (int i = 0; i < page->transform()->childCount(); ++i)
            if (page->transform()->GetChild(i)->gameObject()->name() == "Panel") panel = page->transform()->GetChild(i);
        ASSERT_NE(panel, nullptr);
        const auto cover = box(panel);
        for (engine::Button* b : wallet->gameObject()->GetComponentsInChildren<engine::Button>()) {
            if (!b->gameObject()->activeInHierarchy()) continue;
            const auto at = box(b->transform());
            EXPECT_TRUE(at[0] >= cover[0] - 1 && at[1] >= cover[1] - 1 && at[2] <= cover[2] + 1 && at[3] <= cover[3] + 1)
                << b->gameObject()->name() << " of the wallet shows beside the page over it: (" << at[0] << "," << at[1] << ")-(" << at[2]
                << "," << at[3] << ") beside (" << cover[0] << "," << cover[1] << ")-(" << cover[2] << "," << cover[3] << ")";
        }
        UIController::Close(over);
        UIController::Close(UIPageId::Wallet);
        game.StepSeconds(1);
    }
    engine::Screen::SetSize(720, 1280);
}

}  // namespace
