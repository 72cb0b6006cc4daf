// The settle page: its opening (buttons live after 2 s, the level-end interstitial, the rating
// page), the withdrawal progress bar, the envelope flight with RollCoin's stepwise count up to
// the pool the grant already credited, the video button, and moving on to the next level.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/LevelRewards.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "record/RecordEvents.h"
#include "pagekit/CashText.h"
#include "tests/rewards/settle_page_fixture.h"

namespace {

class SettlePageTest : public settletest::SettlePageSceneTest {
protected:
    // Every change of the cash pool, with the frame it happened in.
    void ListenPool() {
        auto* changes = &poolChanges;
        poolListener_ = Events::OnCashUpdate.Listen([changes](double pool) {
            changes->push_back({pool, engine::Time::frameCount()});
        });
    }
    EventConnection poolListener_;
    struct PoolChange {
        double pool;
        long frame;
    };
    std::vector<PoolChange> poolChanges;

    // The pool the page shows, as a number.
    static double Shown(const SettlePage* page) { return std::stod(page->cashPoolText->text); }
    // Steps `frames` frames, noting every change of the pool shown.
    std::vector<PoolChange> WatchShown(const SettlePage* page, int frames) {
        std::vector<PoolChange> changes;
        double last = Shown(page);
        for (int i = 0; i < frames; ++i) {
            testsupport::StepFrames(1);
            const double now = Shown(page);
            if (now != last) changes.push_back({now, engine::Time::frameCount()});
            last = now;
        }
        return changes;
    }
};

// Brackets the two seconds from both sides: at 1.9 s both presses are refused and the level index
// stays 3, at 2.05 s the page stands at full scale and the next-level press moves the index to 4
// at once.
TEST_F(SettlePageTest, TheButtonsTakeTouchesTwoSecondsAfterOpening) {
    Boot();
    SettlePage* page = OpenFor(3);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->accelerateArror->activeSelf());
    EXPECT_FALSE(page->IsOpenAnimationDone());
    testsupport::StepSeconds(1.9);
    EXPECT_FALSE(page->nextLevelBtn->Press());
    EXPECT_FALSE(page->accelerateBtn->Press());
    EXPECT_EQ(Record().CurLevelIndex(), 3);
    testsupport::StepSeconds(0.15);
    EXPECT_TRUE(page->IsOpenAnimationDone());
    EXPECT_FLOAT_EQ(page->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(page->nextLevelBtn->Press());
    EXPECT_EQ(Record().CurLevelIndex(), 4);
}

TEST_F(SettlePageTest, OpeningWritesThePoolTheTierAndTheCoins) {
    Boot();
    Record().SetCashPool(1.234);
    Record().nowWalletContentIndex = 1;
    SettlePage* page = OpenFor(3);
    EXPECT_EQ(page->cashPoolText->text, "1.23" + Loc::Get("idt_RMB"));
    EXPECT_EQ(page->rmbText->text, "0.30" + Loc::Get("idt_RMB"));
    // The pool reads as the wallet and the records write it, also when it is empty or whole.
    struct Pool {
        double cash;
        const char* shown;
    };
    for (const Pool& pool : {Pool{0.0, "0.00"}, Pool{2.0, "2.00"}, Pool{12.5, "12.50"}}) {
        Record().SetCashPool(pool.cash);
        page->UpdateCashPool(Record().CashPool());
        EXPECT_EQ(page->cashPoolText->text, pool.shown + Loc::Get("idt_RMB")) << pool.cash;
    }
    EXPECT_EQ(page->coinAmountText->text, "500");
    EXPECT_TRUE(Logged("nowWalletContentIndex 1"));
}

TEST_F(SettlePageTest, OpeningTellsTheWalletToRecomputeItsTier) {
    Boot();
    int updates = 0;
    auto wallet = Events::OnWalletUpdate.Listen([&updates] { ++updates; });
    OpenFor(3);
    EXPECT_EQ(updates, 1);
}

// One finished level by its zero-based index, and which of the two pages or adverts has to follow
// it.
struct AdvertCase {
    int levelIndex;
    bool interstitial;
    bool rating;
};

class SettleAdvertTest : public SettlePageTest, public ::testing::WithParamInterface<AdvertCase> {};

// The rating page is checked right after opening, without stepping time. The interstitial is
// counted at 0.9 s and at 1.1 s, so one that comes at once fails as clearly as one that comes too
// late.
TEST_P(SettleAdvertTest, TheLevelEndInterstitialComesOneSecondLaterExceptAfterTheFirstTwoLevelsAndLevelFive) {
    Boot();
    OpenFor(GetParam().levelIndex);
    EXPECT_EQ(Opens(UIPageId::Rate), GetParam().rating ? 1 : 0);
    testsupport::StepSeconds(0.9);
    EXPECT_EQ(ads.Count("ShowFullScreenVideo Level_Finished"), 0);
    testsupport::StepSeconds(0.2);
    EXPECT_EQ(ads.Count("ShowFullScreenVideo Level_Finished"), GetParam().interstitial ? 1 : 0);
}

// Index 2 is the first with an interstitial, index 5 trades it for the rating page, and index 6
// shows that the exception ends there.
INSTANTIATE_TEST_SUITE_P(Levels, SettleAdvertTest,
                         ::testing::Values(AdvertCase{0, false, false}, AdvertCase{1, false, false},
                                           AdvertCase{2, true, false}, AdvertCase{5, false, true},
                                           AdvertCase{6, true, false}));

TEST_F(SettlePageTest, ATakenEnvelopeSuppressesTheInterstitialUntilThePageClosesAgain) {
    Boot();
    GameController::Pages().showInsertAD = false;
    SettlePage* page = OpenFor(3);
    testsupport::StepSeconds(2.1);
    EXPECT_EQ(ads.Count("ShowFullScreenVideo Level_Finished"), 0);
    page->nextLevelBtn->Press();
    EXPECT_TRUE(GameController::Pages().showInsertAD);
}

TEST_F(SettlePageTest, TheFirstLevelsEnvelopeCountsAsAVideoOnceWithItsWinAndThePageAddsNothing) {
    Boot();
    Record().totalADNum = 1;
    WinMainLevel(0);
    EXPECT_EQ(Record().totalADNum, 2);
    EXPECT_EQ(Saved().totalADNum, 2);
    EXPECT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 0);
    ASSERT_FALSE(platform.updates.empty());
    EXPECT_EQ(platform.updates.back().maxLevel, 1);
    EXPECT_TRUE(platform.updates.back().addAdCount);
    // Showing the settle page, for that level or another, counts nothing more.
    OpenFor(0);
    OpenFor(4);
    EXPECT_EQ(Record().totalADNum, 2);
}

// A count of watched videos with the wallet tier being worked on, and the percentage and button
// role they have to give.
struct BarCase {
    int videos;
    int tier;
    const char* percent;
    bool reached;
};

class SettleBarTest : public SettlePageTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(SettleBarTest, TheBarCountsTheVideosSinceThePreviousTier) {
    Boot();  // tiers of 3, 14 and 14 videos
    Record().totalADNum = GetParam().videos;
    Record().nowWalletContentIndex = GetParam().tier;
    SettlePage* page = OpenFor(3);
    EXPECT_EQ(page->sliderText->text, GetParam().percent);
    EXPECT_EQ(page->accelerateText->text, Loc::Get(GetParam().reached ? "idt_Withdrawal" : "Accelerate"));
    EXPECT_EQ(GameController::Pages().sliderAimValue >= 1.0f, GetParam().reached);

    testsupport::StepSeconds(2.1);
    ASSERT_TRUE(page->accelerateBtn->Press());
    if (GetParam().reached) {
        // The video button is the withdraw button now.
        EXPECT_EQ(Opens(UIPageId::Wallet), 1);
        EXPECT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 0);
    } else {
        EXPECT_EQ(Opens(UIPageId::Wallet), 0);
        EXPECT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 1);
    }
}

// The fraction is (videos - previous tier) / (this tier - previous tier), cut down to whole
// percent. With tier 0, 2/3 gives 66%. With tier 1, (5 - 3) / (14 - 3) = 2/11 gives 18%, and 14
// videos give 11/11. Tier 2 would divide by 14 - 14 = 0, so it reads 100% from 14 videos on and 0%
// below.
INSTANTIATE_TEST_SUITE_P(Tiers, SettleBarTest,
                         ::testing::Values(BarCase{0, 0, "0%", false}, BarCase{2, 0, "66%", false},
                                           BarCase{3, 0, "100%", true}, BarCase{5, 1, "18%", false},
                                           BarCase{14, 1, "100%", true},
                                           // Tiers 1 and 2 need the same count: no span, reached together.
                                           BarCase{14, 2, "100%", true}, BarCase{13, 2, "0%", false}));

TEST_F(SettlePageTest, AReachedTierPulsesTheButtonAndTheBarStartsAgainAfterTheVisit) {
    Boot();
    Record().totalADNum = 3;
    SettlePage* page = OpenFor(3);
    testsupport::StepSeconds(2.5);
    EXPECT_NE(page->accelerateBtn->transform()->localScale().x, 1.0f);
    page->nextLevelBtn->Press();
    EXPECT_FLOAT_EQ(GameController::Pages().sliderAimValue, 0.0f);
}

TEST_F(SettlePageTest, TheBarMovesAFullRangeInThreeSecondsAndNeverBackwards) {
    Boot();
    Record().totalADNum = 2;
    SettlePage* page = OpenFor(3);
    EXPECT_FLOAT_EQ(page->slider->value(), 0.0f);
    testsupport::StepSeconds(1.0);
    EXPECT_NEAR(page->slider->value(), 1.0f / 3.0f, 0.02f);
    testsupport::StepSeconds(1.5);
    EXPECT_GE(page->slider->value(), 2.0f / 3.0f);
    EXPECT_LE(page->slider->value(), 2.0f / 3.0f + 0.01f);
    const float settled = page->slider->value();
    testsupport::StepSeconds(1.0);
    EXPECT_FLOAT_EQ(page->slider->value(), settled);

    // The next visit starts where this one aimed; a lower aim is shown at once.
    page->nextLevelBtn->Press();
    testsupport::StepSeconds(1.1);
    EXPECT_NEAR(GameController::Pages().sliderAimValue, 2.0f / 3.0f, 1e-6f);
    Record().totalADNum = 1;
    OpenFor(4);
    EXPECT_NEAR(page->slider->value(), 1.0f / 3.0f, 1e-6f);
}

// How an amount is split: the number of credits, the size of the regular ones, and the remainder
// paid by the last one.
struct RollCase {
    double amount;
    int steps;
    double step;
    double last;
};

class SettleRollCoinTest : public SettlePageTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(SettleRollCoinTest, AnEnvelopeTakenIsShownArrivingOneStepAFrame) {
    Boot();
    SettlePage* page = OpenFor(3);
    // The grant credits the envelope before the page shows it arrive.
    Economy::CreditEnvelope(Record(), GetParam().amount, false);
    ListenPool();
    SendEnvelope(GetParam().amount);
    EXPECT_TRUE(page->aMask->activeSelf());
    EXPECT_TRUE(page->lightOutLine->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(Shown(page), 0.0);  // it counts up from the pool before the envelope
    const long start = engine::Time::frameCount();
    const std::vector<PoolChange> shown = WatchShown(page, 6 * 60);

    ASSERT_EQ(static_cast<int>(shown.size()), GetParam().steps);
    EXPECT_GE(shown.front().frame - start, 114);  // 1 s wait, then a 1 s flight
    double before = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const double credit = shown[i].pool - before;
        before = shown[i].pool;
        EXPECT_NEAR(credit, i + 1 < shown.size() ? GetParam().step : GetParam().last, 1e-6) << "step " << i;
        if (i > 0) {
            EXPECT_EQ(shown[i].frame, shown[i - 1].frame + 1);
        }
    }
    EXPECT_TRUE(poolChanges.empty());  // the record was not touched again
    EXPECT_NEAR(Record().CashPool(), GetParam().amount, 1e-9);
    EXPECT_EQ(page->cashPoolText->text, Rewards::CashText(GetParam().amount));
    // Once the last envelope is in: the sound, and the page takes touches again.
    EXPECT_FALSE(page->aMask->activeSelf());
    for (auto* envelope : page->flyRedEnvelopes) EXPECT_FALSE(envelope->activeSelf());
    EXPECT_DOUBLE_EQ(page->EarnCashCount, 0.0);
}

// The step is a twentieth of the amount rounded to cents. 0.35 / 20 = 0.0175 becomes 0.02, so 17
// steps pay 0.34 and an 18th pays 0.01. 3.88 / 20 = 0.194 becomes 0.19, so 20 steps pay 3.80 and a
// 21st pays 0.08. 0.04 / 20 = 0.002 becomes 0, which would never finish, hence the single payment.
INSTANTIATE_TEST_SUITE_P(Amounts, SettleRollCoinTest,
                         ::testing::Values(RollCase{0.27, 27, 0.01, 0.01}, RollCase{0.35, 18, 0.02, 0.01},
                                           RollCase{3.88, 21, 0.19, 0.08}, RollCase{0.2, 20, 0.01, 0.01},
                                           // A twentieth that rounds to nothing: paid at once.
                                           RollCase{0.04, 1, 0.0, 0.04}));

TEST_F(SettlePageTest, AnEnvelopeNotTakenOnlyRedrawsTheBar) {
    Boot();
    SettlePage* page = OpenFor(3);
    ListenPool();
    Record().totalADNum = 2;
    SendEnvelope(0.3, false);
    EXPECT_FALSE(page->aMask->activeSelf());
    EXPECT_FALSE(page->lightOutLine->gameObject()->activeSelf());
    EXPECT_EQ(page->sliderText->text, "66%");
    EXPECT_NEAR(GameController::Pages().sliderAimValue, 2.0f / 3.0f, 1e-6f);
    testsupport::StepSeconds(5);
    EXPECT_TRUE(poolChanges.empty());
    for (auto* envelope : page->flyRedEnvelopes) EXPECT_FALSE(envelope->activeSelf());
}

TEST_F(SettlePageTest, ClosingWhileAnEnvelopeIsShownLosesNothing) {
    Boot();
    SettlePage* page = OpenFor(3);
    Economy::CreditEnvelope(Record(), 3.88, false);
    SendEnvelope(3.88);
    testsupport::StepSeconds(2.0);
    while (Shown(page) < 0.5) testsupport::StepFrames(1);  // some steps in
    ASSERT_TRUE(page->nextLevelBtn->Press());
    // The pool shown is the record's at once, and the record kept the whole envelope.
    EXPECT_EQ(page->cashPoolText->text, Rewards::CashText(3.88));
    testsupport::StepSeconds(4);
    EXPECT_NEAR(Record().CashPool(), 3.88, 1e-9);
}

TEST_F(SettlePageTest, ThePoolShownFollowsTheRecordWhateverChangesIt) {
    Boot();
    Record().SetCashPool(4.17);
    SettlePage* page = OpenFor(3);
    EXPECT_EQ(page->cashPoolText->text, Rewards::CashText(4.17));
    // A withdrawal on the wallet over this page, or a re-sync from the server.
    Record().SetCashPool(3.87);
    EXPECT_EQ(page->cashPoolText->text, Rewards::CashText(3.87));
}

TEST_F(SettlePageTest, TheVideoButtonPaysASmallEnvelopeOncePerVisit) {
    Boot();
    Record().SetCurLevelIndex(3);
    SettlePage* page = OpenFor(3);
    testsupport::StepSeconds(2.1);
    ASSERT_TRUE(page->accelerateBtn->Press());
    ASSERT_EQ(ads.videos.size(), 1u);
    // A video not watched to the end changes nothing.
    testsupport::StepSeconds(1);
    EXPECT_EQ(Record().totalADNum, 0);
    EXPECT_TRUE(page->accelerateBtn->interactable());

    ads.WatchLast();
    EXPECT_EQ(Record().totalADNum, 1);
    // Credited and saved the moment the video pays, before any envelope flies.
    const double paid = Record().CashPool();
    EXPECT_GE(paid, 0.2 - 1e-6);
    EXPECT_EQ(Saved().totalADNum, 1);
    EXPECT_DOUBLE_EQ(Saved().CashPool(), paid);
    ads.WatchLast();  // the same reward reported again pays nothing
    EXPECT_EQ(Record().totalADNum, 1);
    EXPECT_DOUBLE_EQ(Record().CashPool(), paid);
    EXPECT_FALSE(page->accelerateBtn->interactable());
    EXPECT_EQ(page->sliderText->text, "33%");
    ASSERT_FALSE(platform.updates.empty());
    EXPECT_EQ(platform.updates.back().maxLevel, 3);
    EXPECT_TRUE(platform.updates.back().addAdCount);
    testsupport::StepSeconds(4);
    const double pool = Record().CashPool();
    EXPECT_GE(pool, 0.2 - 1e-9);
    EXPECT_LE(pool, 0.35 + 1e-9);
    EXPECT_NEAR(pool * 100, std::round(pool * 100), 1e-6);
    EXPECT_FALSE(page->accelerateBtn->Press());
}

TEST_F(SettlePageTest, TheWinPaysTheCoinsAndNextLevelStartsTheLevelItSaved) {
    Boot();
    Record().SetCoinCount(100);
    Record().SetCashPool(1.0);
    WinMainLevel(3);
    auto* page = Page<SettlePage>(UIPageId::Settle);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Settle));
    // Paid, advanced and saved with the win, before the page does anything.
    EXPECT_EQ(Saved().CoinCount(), 600);
    EXPECT_EQ(Saved().CurLevelIndex(), 4);
    EXPECT_EQ(Saved().MaxCurLevelIndex, 4);
    Economy::CreditEnvelope(Record(), 0.27, true);  // an envelope taken on the way
    SendEnvelope(0.27);
    testsupport::StepSeconds(3);
    ASSERT_TRUE(page->nextLevelBtn->Press());

    EXPECT_EQ(Record().CoinCount(), 600);
    EXPECT_TRUE(analytics.Has("OnLevelFinish 4 500 0.27"));
    EXPECT_TRUE(Logged("RecordManager.RecordData.CurLevelIndex4"));
    EXPECT_TRUE(Logged("RecordManager.RecordData.MaxCurLevelIndex4"));
    // The next level is on the board at once; the page shrinks away in a second.
    EXPECT_EQ(Record().CurLevelIndex(), 4);
    EXPECT_EQ(Record().MaxCurLevelIndex, 4);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    EXPECT_FALSE(GameController::Pages().getRedEnvelope);
    EXPECT_TRUE(page->aMask->activeSelf());
    // A second press while it shrinks does not skip a level.
    page->nextLevelBtn->Press();
    EXPECT_EQ(Record().CurLevelIndex(), 4);
    testsupport::StepSeconds(0.9);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle));
    testsupport::StepSeconds(0.2);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Settle));
}

TEST_F(SettlePageTest, AWithdrawalRedrawsTheBarFromZeroWithoutPaying) {
    Boot();
    Record().totalADNum = 3;
    SettlePage* page = OpenFor(3);
    testsupport::StepSeconds(3.5);
    ASSERT_EQ(page->sliderText->text, "100%");
    // What the wallet does on a successful withdrawal; its tier moved on.
    Record().nowWalletContentIndex = 1;
    GameController::Pages().sliderAimValue = 0;
    GameController::Pages().isWithdraw = true;
    ListenPool();
    Events::OnRedEnvelopeInSettleUpdate.Broadcast(0.0);
    EXPECT_FLOAT_EQ(page->slider->value(), 0.0f);
    EXPECT_EQ(page->sliderText->text, "0%");
    EXPECT_EQ(page->accelerateText->text, Loc::Get("Accelerate"));
    testsupport::StepSeconds(3);
    EXPECT_TRUE(poolChanges.empty());
    ASSERT_TRUE(page->accelerateBtn->Press());
    EXPECT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 1);
    page->nextLevelBtn->Press();
    EXPECT_FALSE(GameController::Pages().isWithdraw);
}

TEST_F(SettlePageTest, TheWithdrawButtonAlwaysOpensTheWallet) {
    Boot();
    SettlePage* page = OpenFor(3);
    // Well inside the two seconds in which the other buttons refuse touches; withdrawing does not
    // wait for the opening.
    testsupport::StepSeconds(0.5);
    ASSERT_TRUE(page->withdrawBtn->Press());
    EXPECT_EQ(Opens(UIPageId::Wallet), 1);
}

}  // namespace
