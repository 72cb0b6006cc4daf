// The extra bottle offer in the running game: the main page's extra-bottle button with no
// bottles in stock opens it; a watched video adds one empty bottle to the level, counts one
// video and reports it once; the offer is forbidden for the rest of the level, on a full board
// and when no video is ready, and its grey button says which of these holds.
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "engine/ui/Text.h"
#include "pagekit/ButtonClick.h"
#include "rewards/ExtraBottlePage.h"
#include "tests/scenario/CashoutScenario.h"

namespace {

using scenario::CashoutScenarioTest;

class ExtraBottleScenarioTest : public CashoutScenarioTest {
protected:
    void SetUp() override {
        CashoutScenarioTest::SetUp();
        BindStandIns();
        PlayLevel(3);
        Record().SetBottleAmount(0);
    }
    ExtraBottlePage* Page() { return UIController::GetPage<ExtraBottlePage>(UIPageId::ExtraBottle); }
    int Bottles() const { return static_cast<int>(BottlesManager::bottleControllers.size()); }
    // The active look shows and the button takes presses; false on a forbidden offer.
    bool Offered(ExtraBottlePage* page) {
        ButtonClick* looks = page ? page->_clickBtnScript : nullptr;
        if (!looks || !looks->_activeState || !looks->_forbidState || !page->clickBtn) {
            ADD_FAILURE() << "the offer's button has not its two looks";
            return false;
        }
        const bool active = looks->_activeState->activeSelf() && page->clickBtn->enabled();
        EXPECT_NE(active, looks->_forbidState->activeSelf());
        return active;
    }
};

TEST_F(ExtraBottleScenarioTest, AWatchedVideoAddsOneEmptyBottleAndCountsOneVideo) {
    const int bottles = Bottles();
    const int videos = Record().totalADNum;
    ASSERT_TRUE(game.Tap("ExtraBottleButton"));
    ASSERT_TRUE(UIController::IsOpened(UIPageId::ExtraBottle));
    ExtraBottlePage* page = Page();
    ASSERT_NE(page, nullptr);
    game.StepSeconds(0.6);
    EXPECT_TRUE(Offered(page));

    ASSERT_TRUE(Press(page->clickBtn));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::ExtraBottle));  // closed before the video plays
    ASSERT_EQ(ads.Count("ShowRewardVideo level"), 1);
    EXPECT_EQ(Bottles(), bottles);
    ads.rewards.back()();
    game.StepSeconds(1);
    EXPECT_EQ(Bottles(), bottles + 1);
    EXPECT_TRUE(BottlesManager::bottleControllers.back()->IsEmpty());
    EXPECT_TRUE(BottlesManager::ExtraEmptyBottleGetted);
    EXPECT_EQ(Record().totalADNum, videos + 1);
    EXPECT_EQ(Saved().totalADNum, videos + 1);
    EXPECT_EQ(analytics.events, std::vector<std::string>{"UseItem 4 3"});
    // One watched video is reported to the server once.
    ASSERT_EQ(server.updates.size(), 1u);
    EXPECT_TRUE(server.updates[0].addAdCount);
    EXPECT_EQ(server.updates[0].maxLevel, 3);

    // The rest of this level the offer is forbidden, and the grey button says so.
    ASSERT_TRUE(game.Tap("ExtraBottleButton"));
    ASSERT_TRUE(UIController::IsOpened(UIPageId::ExtraBottle));
    EXPECT_FALSE(Offered(page));
    EXPECT_EQ(page->forbidText->text, Term("idt_ExtraBottleUsed"));
    Press(page->clickBtn);
    EXPECT_EQ(ads.Count("ShowRewardVideo level"), 1);
    ASSERT_TRUE(Press(page->returnBtn));
    game.StepSeconds(0.4);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::ExtraBottle));
    // The next level offers it again.
    PlayLevel(4);
    UIController::Open(UIPageId::ExtraBottle);
    EXPECT_TRUE(Offered(page));
}

TEST_F(ExtraBottleScenarioTest, AVideoClosedEarlyAddsNothing) {
    const int bottles = Bottles();
    const int videos = Record().totalADNum;
    ASSERT_TRUE(game.Tap("ExtraBottleButton"));
    game.StepSeconds(0.6);
    ExtraBottlePage* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Press(page->clickBtn));
    game.StepSeconds(1);
    EXPECT_EQ(Bottles(), bottles);
    EXPECT_EQ(Record().totalADNum, videos);
    EXPECT_FALSE(BottlesManager::ExtraEmptyBottleGetted);
    EXPECT_TRUE(server.updates.empty());
}

TEST_F(ExtraBottleScenarioTest, NoVideoReadyAtOpeningForbidsTheOfferWhileThePageIsOpen) {
    ads.videoReady = false;
    ASSERT_TRUE(game.Tap("ExtraBottleButton"));
    ExtraBottlePage* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Offered(page));
    EXPECT_EQ(page->forbidText->text, Term("idt_ExtraBottleNoVideo"));
    ads.videoReady = true;
    game.StepSeconds(1);
    EXPECT_FALSE(Offered(page));
    Press(page->clickBtn);
    EXPECT_EQ(ads.Count("ShowRewardVideo level"), 0);
}

TEST_F(ExtraBottleScenarioTest, AFullBoardForbidsTheOffer) {
    while (Bottles() < 14) BottlesManager::AddEmptyBottle();
    BottlesManager::ExtraEmptyBottleGetted = false;
    UIController::Open(UIPageId::ExtraBottle);
    EXPECT_FALSE(Offered(Page()));
    EXPECT_EQ(Page()->forbidText->text, Term("idt_ExtraBottleBoardFull"));
    UIController::Close(UIPageId::ExtraBottle);
    // Thirteen bottles still get one.
    PlayLevel(5);
    ASSERT_LT(Bottles(), 13);
    while (Bottles() < 13) BottlesManager::AddEmptyBottle();
    BottlesManager::ExtraEmptyBottleGetted = false;
    UIController::Open(UIPageId::ExtraBottle);
    EXPECT_TRUE(Offered(Page()));
}

}  // namespace
