// The red envelope page: the fixed free 3.88 envelope of the first level and of the first
// normal-challenge reward, the drawn envelope that takes a video, skipping with its count, and
// the hand-over to the settle page, which pays only a taken envelope.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "rewards/RewardEvents.h"
#include "tests/flow/game_controller_fixture.h"

namespace {

using gctest::GameSceneTest;

class RedEnvelopePageTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        auto* sent = &envelopesSent;
        sentListener_ = Events::OnRedEnvelopeInSettleUpdate.Listen([sent](double amount) { sent->push_back(amount); });
    }
    RedEnvelopePage* Envelope() { return Page<RedEnvelopePage>(UIPageId::RedEnvelope); }
    RedEnvelopePage* OpenAfterLevel(int levelIndex) {
        GameController::setCurLevelIndex(levelIndex);
        Record().SetCurLevelIndex(levelIndex);
        return static_cast<RedEnvelopePage*>(UIController::Open(UIPageId::RedEnvelope));
    }
    std::vector<double> envelopesSent;
    EventConnection sentListener_;
};

TEST_F(RedEnvelopePageTest, TheFirstLevelEndsWithAFreeFixedEnvelopeThatIsPaidInTheSettlePage) {
    Boot();
    WinMainLevel(0);
    RedEnvelopePage* page = Envelope();
    ASSERT_TRUE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_DOUBLE_EQ(page->redEnvelopeCash, 3.88);
    EXPECT_EQ(page->rmbText->text, "3.88" + Loc::Get("idt_RMB"));
    EXPECT_TRUE(page->redMaskImage->activeSelf());
    EXPECT_FALSE(page->nextLevelBtn->gameObject()->activeSelf());  // no skipping

    testsupport::StepSeconds(2.5);
    ASSERT_TRUE(page->getRewardBtn->Press());
    EXPECT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 0);
    EXPECT_TRUE(analytics.Has("OnRedpackShow guoguanhongbao 0 3.88"));
    EXPECT_TRUE(analytics.Has("OnTotalCashChanged 3.88"));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_EQ(envelopesSent, std::vector<double>{3.88});
    EXPECT_FALSE(GameController::Pages().showInsertAD);
    // The page is ready for the next time: the mask image hidden, the skip button back.
    EXPECT_FALSE(page->redMaskImage->activeSelf());
    EXPECT_TRUE(page->nextLevelBtn->gameObject()->activeSelf());

    testsupport::StepSeconds(4);
    EXPECT_NEAR(Record().CashPool(), 3.88, 1e-9);
    EXPECT_EQ(Record().totalADNum, 1);  // counted by the settle page, not here

    auto* settle = Page<SettlePage>(UIPageId::Settle);
    ASSERT_NE(settle, nullptr);
    ASSERT_TRUE(settle->nextLevelBtn->Press());
    EXPECT_TRUE(analytics.Has("OnLevelFinish 1 500 3.88"));
    EXPECT_EQ(Record().CurLevelIndex(), 1);
    EXPECT_EQ(Record().MaxCurLevelIndex, 1);
    EXPECT_NEAR(Saved().CashPool(), 3.88, 1e-9);
}

TEST_F(RedEnvelopePageTest, TheOpeningBlocksTouchesForItsTwoPointFourSecondsThenPulsesTheTakeButton) {
    Boot();
    RedEnvelopePage* page = OpenAfterLevel(0);
    EXPECT_TRUE(page->aMask->activeSelf());
    // The two steps bracket the end of the opening: at 2.3 s the mask must still be there, at 2.45
    // s it must be gone.
    testsupport::StepSeconds(2.3);
    EXPECT_TRUE(page->aMask->activeSelf());
    EXPECT_FALSE(page->IsOpenAnimationDone());
    testsupport::StepSeconds(0.15);
    EXPECT_FALSE(page->aMask->activeSelf());
    EXPECT_FLOAT_EQ(page->redEnvelopeRect->localScale().x, 1.0f);
    testsupport::StepSeconds(0.5);
    const float scale = page->getRewardBtn->transform()->localScale().x;
    // The exact scale depends on where in its pulse the button is, so only the range is checked:
    // above 1 and at most 1.1.
    EXPECT_GT(scale, 1.0f);
    EXPECT_LE(scale, 1.1f);
}

TEST_F(RedEnvelopePageTest, ALaterEnvelopeIsDrawnAndTakenOnlyWithACompletedVideo) {
    Boot();
    RedEnvelopePage* page = OpenAfterLevel(4);
    const double amount = page->redEnvelopeCash;
    EXPECT_GE(amount, 0.2);
    EXPECT_LE(amount, 0.35);
    EXPECT_NEAR(amount * 100, std::round(amount * 100), 1e-9);
    EXPECT_FALSE(page->redMaskImage->activeSelf());
    EXPECT_TRUE(page->nextLevelBtn->gameObject()->activeSelf());

    testsupport::StepSeconds(2.5);
    ASSERT_TRUE(page->getRewardBtn->Press());
    ASSERT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 1);
    // Reported at once, before the video has ended.
    char shown[64];
    std::snprintf(shown, sizeof shown, "OnRedpackShow guoguanhongbao 0 %.2f", amount);
    EXPECT_TRUE(analytics.Has(shown));
    // The video is still on: the page waits.
    testsupport::StepSeconds(3);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_FALSE(GameController::Pages().getRedEnvelope);

    ads.WatchLast();
    EXPECT_EQ(page->rewardResult, 1);
    EXPECT_EQ(Record().totalADNum, 1);
    EXPECT_DOUBLE_EQ(GameController::Pages().envelopeCash, amount);
    EXPECT_FALSE(GameController::Pages().showInsertAD);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::RedEnvelope));
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_EQ(envelopesSent, std::vector<double>{amount});
    testsupport::StepSeconds(4);
    EXPECT_NEAR(Record().CashPool(), amount, 1e-9);
}

TEST_F(RedEnvelopePageTest, ASkippedEnvelopeReachesTheSettlePageUnpaid) {
    Boot();
    RedEnvelopePage* page = OpenAfterLevel(4);
    testsupport::StepSeconds(2.5);
    ASSERT_TRUE(page->nextLevelBtn->Press());
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Settle));
    // A skipped envelope is still announced to the settle page. Payment hangs on the taken mark
    // and not on the message, which is why the pool stays at 0 below.
    EXPECT_EQ(envelopesSent.size(), 1u);
    testsupport::StepSeconds(4);
    EXPECT_DOUBLE_EQ(Record().CashPool(), 0.0);
}

TEST_F(RedEnvelopePageTest, TheFirstSkipKeepsTheIntervalAtTwoAndTheSecondSetsFour) {
    Boot();
    for (int skip = 1; skip <= 3; ++skip) {
        RedEnvelopePage* page = OpenAfterLevel(4);
        testsupport::StepSeconds(2.5);
        ASSERT_TRUE(page->nextLevelBtn->Press());
        EXPECT_EQ(Record().SkipRedEnvelopeCount(), skip);
        EXPECT_EQ(GameController::Pages().redEnvelopeInterval, skip == 1 ? 2 : 4) << "skip " << skip;
        EXPECT_EQ(Saved().SkipRedEnvelopeCount(), skip);
        UIController::Close(UIPageId::Settle);
    }
}

TEST_F(RedEnvelopePageTest, OpenedFromAnOpenSettlePageItSendsNothingAndTheTakenMarkWaits) {
    Boot();
    GameController::setCurLevelIndex(4);
    Record().SetCurLevelIndex(4);
    auto* settle = static_cast<SettlePage*>(UIController::Open(UIPageId::Settle));
    settle->PlayRedEnvelopeAD();
    RedEnvelopePage* page = Envelope();
    ASSERT_TRUE(UIController::IsOpened(UIPageId::RedEnvelope));
    testsupport::StepSeconds(2.5);
    page->getRewardBtn->Press();
    ads.WatchLast();
    EXPECT_FALSE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_TRUE(envelopesSent.empty());
    EXPECT_TRUE(GameController::Pages().getRedEnvelope);
}

TEST_F(RedEnvelopePageTest, TheFirstNormalChallengeRewardIsAFixedFreeEnvelopeCountedOnce) {
    Boot();
    Record().SetCurLevelIndex(7);
    Record().MaxCurLevelIndex = 7;
    GameController::StartLevel(7);
    GameController::setCurNormalChallengeLevelIndex(0);
    GameController::StartNormalChallengeLevel(0);
    GameController::FinishLevel();
    RedEnvelopePage* page = Envelope();
    ASSERT_TRUE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_DOUBLE_EQ(page->redEnvelopeCash, 3.88);
    EXPECT_FALSE(page->nextLevelBtn->gameObject()->activeSelf());

    testsupport::StepSeconds(2.5);
    ASSERT_TRUE(page->getRewardBtn->Press());
    EXPECT_EQ(ads.Count("ShowRewardVideo Double_Bonus_LevelEnd"), 0);
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Settle));
    // The settle page took the reward and counted it as a video.
    EXPECT_NE(GameController::levelKind(), LevelKind::NormalChallenge);
    EXPECT_TRUE(Record().IsRewardGot(0));
    EXPECT_EQ(Record().totalADNum, 1);
    testsupport::StepSeconds(4);
    EXPECT_NEAR(Record().CashPool(), 3.88, 1e-9);

    // Moving on returns to the main level that was in play.
    auto* settle = Page<SettlePage>(UIPageId::Settle);
    ASSERT_NE(settle, nullptr);
    settle->nextLevelBtn->Press();
    EXPECT_EQ(Record().CurLevelIndex(), 7);
    EXPECT_EQ(Record().MaxCurLevelIndex, 7);
}

}  // namespace
