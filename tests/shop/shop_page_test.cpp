// The shop in the running game: opening it from the main page, the tile looks, buying with coins
// and the price checks, video unlocks, free coins, putting owned items in use, the choice applied
// at once to the board and the background, and the slide in and out.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "board/BottleController.h"
#include "board/BottleLook.h"
#include "board/BottlesManager.h"
#include "debug/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/BgController.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPage.h"
#include "flow/services/GameDefine.h"
#include "flow/services/TimeController.h"
#include "platform/AdsManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "shop/ContentField.h"
#include "shop/ShopPage.h"
#include "tests/support/PlayingGame.h"

namespace {

using Look = ContentField::Look;

// Drives the shop inside a running game. A tile's index is also its item's index in the database
// list of the open tab, so Tile(2) on the bottle tab stands for Skins[2]. In these tests tile 0 is
// owned from the start, tiles 2 and 4 cost coins, and 1, 3 and 5 are unlocked by video.
class ShopTest : public testsupport::PlayingGame {
protected:
    ShopPage* Shop() { return UIController::GetPage<ShopPage>(UIPageId::Shop); }
    ContentField* Tile(int k) { return Shop()->contentFields[static_cast<std::size_t>(k)]; }
    const WaterPuzzle::PuzzleDatabase& Db() { return *GameController::LevelDatabase(); }

    // Through the main page's shop button, as a player opens it; the slide runs out.
    void OpenShop() {
        auto* main = UIController::GetPage<MainPage>(UIPageId::Main);
        // A failed ASSERT leaves just this helper, not the test that called it, so the first
        // failure reported is the one to look at.
        ASSERT_TRUE(Autoplay::PressButton(main->btnShop));
        game.StepSeconds(0.5);
        ASSERT_TRUE(UIController::IsOpened(UIPageId::Shop));
        ASSERT_FALSE(Shop()->IsSliding());
    }
    void CloseShop() {
        ASSERT_TRUE(Autoplay::PressButton(Shop()->closeBtn));
        game.StepSeconds(0.5);
        ASSERT_FALSE(UIController::IsOpened(UIPageId::Shop));
    }
    // A touch on a tab or tile through the pointer path; false when it does not take touches.
    bool Press(engine::Button* button) {
        // A refused touch returns before any frame is stepped, so the game's state stays as it
        // was.
        if (!Autoplay::PressButton(button)) return false;
        game.Step(1);
        return true;
    }
    bool PressTile(int k) { return Press(Tile(k)->contentFieldBtn); }
    // Changes the live record; tests that care about the stored copy compare with Saved().
    void SetCoins(int coins) { Record().SetCoinCount(coins); }
    // Tuning values other than the shipped ones; the shop takes them when it opens.
    void SetPrices(int bg, int bottle, int cap) {
        auto define = std::make_shared<GameDefine>();
        define->bgCoinCost = bg;
        define->bottleCoinCost = bottle;
        define->capCoinCost = cap;
        GameController::setGameDefineAsset(define);
    }
};

TEST_F(ShopTest, BuyingASkinWithFiveHundredCoinsAppliesItToEveryBottleOnTheBoard) {
    // Exactly the price, so the purchase must leave 0.
    SetCoins(500);
    OpenShop();
    ASSERT_TRUE(Press(Shop()->bottleBtn));
    EXPECT_EQ(ShopPage::nowChosen, ItemType::Bottle);
    // Lock means for sale and affordable; with too few coins the tile would show
    // ConditionFalseLock instead.
    ASSERT_EQ(Tile(2)->CurrentLook(), Look::Lock);
    ASSERT_TRUE(PressTile(2));

    const BottleSkinData& skin = Db().Skins[2];
    EXPECT_EQ(Record().CoinCount(), 0);
    EXPECT_EQ(Record().SelectedBottleName(), skin.Name);
    EXPECT_TRUE(Record().IsBottleUnlocked(skin.Name));
    EXPECT_EQ(Tile(2)->CurrentLook(), Look::Select);
    // Deselect marks an item that is owned but not in use.
    EXPECT_EQ(Tile(0)->CurrentLook(), Look::Deselect);
    EXPECT_EQ(Shop()->coinCount->text, "0");
    // The number in the event is the tile's index.
    EXPECT_EQ(analytics.Of("OnBottleChanged").back(), "OnBottleChanged 2");

    // Every bottle on the board wears it from the next drawn frame, under the shop already.
    game.Step(1);
    // Without this an empty board would let the loop below pass with nothing checked.
    ASSERT_FALSE(BottlesManager::bottleControllers.empty());
    for (BottleController* bottle : BottlesManager::bottleControllers) {
        EXPECT_EQ(bottle->skinName, skin.Name);
        auto* look = bottle->gameObject()->GetComponent<BottleLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->glass->sprite, engine::Sprites::Get(skin.BottleSprite));
    }
    // Kept: saved at once, and the next level's bottles wear it too.
    EXPECT_EQ(Saved().SelectedBottleName(), skin.Name);
    EXPECT_EQ(Saved().CoinCount(), 0);
    CloseShop();
    // Loading a level shows that the skin comes from the record and was not just painted on the
    // bottles present at the purchase.
    PlayLevel(1);
    for (BottleController* bottle : BottlesManager::bottleControllers) EXPECT_EQ(bottle->skinName, skin.Name);
}

TEST_F(ShopTest, With499CoinsTheCoinTilesShowTooFewCoinsAndDoNotReact) {
    // One coin short of the price.
    SetCoins(499);
    OpenShop();
    for (int k : {2, 4}) {
        EXPECT_EQ(Tile(k)->CurrentLook(), Look::ConditionFalseLock) << "tile " << k;
        EXPECT_TRUE(Tile(k)->lockedStatus->activeSelf());
        EXPECT_FALSE(Tile(k)->contentFieldBtn->IsInteractable());
        // The touch itself must be refused, not merely have no effect.
        EXPECT_FALSE(PressTile(k));
    }
    // The video tiles stay plainly locked and the buy button is off.
    for (int k : {1, 3, 5}) EXPECT_EQ(Tile(k)->CurrentLook(), Look::Lock) << "tile " << k;
    EXPECT_FALSE(Shop()->buyBtn->IsInteractable());
    EXPECT_EQ(Record().CoinCount(), 499);

    // One more coin: the buy button wakes at once, and the next opening unlocks the tiles.
    SetCoins(500);
    EXPECT_TRUE(Shop()->buyBtn->IsInteractable());
    CloseShop();
    OpenShop();
    EXPECT_EQ(Tile(2)->CurrentLook(), Look::Lock);
    ASSERT_TRUE(PressTile(2));
    EXPECT_EQ(Record().CoinCount(), 0);
    // No tab was pressed, so the purchase went to the backgrounds, the tab the shop opened on.
    EXPECT_EQ(Record().SelectedBgName(), Db().BackGrounds[2].Name);
}

TEST_F(ShopTest, ABackgroundPurchaseShowsBehindTheBoardAtOnce) {
    SetCoins(1000);
    OpenShop();
    // Makes sure that index 4 below means a background; the chosen tab is static and outlives a
    // single opening.
    ASSERT_EQ(ShopPage::nowChosen, ItemType::Background);
    ASSERT_TRUE(PressTile(4));
    const BgData& bg = Db().BackGrounds[4];
    EXPECT_EQ(Record().SelectedBgName(), bg.Name);
    EXPECT_EQ(BgController::Instance()->image->sprite, engine::Sprites::Get(bg.BgSprite));
    // 1000 less the price of 500.
    EXPECT_EQ(Record().CoinCount(), 500);
    EXPECT_EQ(analytics.Of("OnThemeChanged").back(), "OnThemeChanged 4");
}

TEST_F(ShopTest, OwnedTilesKeepTheirLookAfterAPurchaseAFreeCoinsVideoAndReopening) {
    SetCoins(1000);
    OpenShop();
    ASSERT_TRUE(PressTile(2));
    ASSERT_EQ(Record().CoinCount(), 500);
    // Tile 4 is still for sale; tile 2 is in use, tile 0 owned.
    EXPECT_EQ(Tile(2)->CurrentLook(), Look::Select);
    // The 500 coins left still cover this tile, so it stays Lock and does not turn to
    // ConditionFalseLock.
    EXPECT_EQ(Tile(4)->CurrentLook(), Look::Lock);

    ASSERT_TRUE(Press(Shop()->watchBtn));
    ASSERT_EQ(ads.calls.back(), "ShowRewardVideo Free_Coins_shop");
    // The reward comes from finishing the video, not from pressing the button: 500 + 500 = 1000.
    ASSERT_TRUE(ads.WatchLast());
    EXPECT_EQ(Record().CoinCount(), 1000);
    EXPECT_EQ(Tile(2)->CurrentLook(), Look::Select);
    EXPECT_EQ(Tile(0)->CurrentLook(), Look::Deselect);

    // Opening works the looks out afresh, and owned tiles must not fall back to locked.
    CloseShop();
    OpenShop();
    EXPECT_EQ(Tile(0)->CurrentLook(), Look::Deselect);
    EXPECT_EQ(Tile(2)->CurrentLook(), Look::Select);
    EXPECT_EQ(Tile(4)->CurrentLook(), Look::Lock);
}

TEST_F(ShopTest, TappingAnOwnedTilePutsItInUseFreeAndTappingTheOneInUseDoesNothing) {
    SetCoins(500);
    OpenShop();
    ASSERT_TRUE(PressTile(2));
    // With no coins left, the switch to tile 0 below can only succeed if owned items are free.
    ASSERT_EQ(Record().CoinCount(), 0);
    ASSERT_TRUE(PressTile(0));
    EXPECT_EQ(Record().SelectedBgName(), Db().BackGrounds[0].Name);
    EXPECT_EQ(Saved().SelectedBgName(), Db().BackGrounds[0].Name);
    EXPECT_EQ(Tile(0)->CurrentLook(), Look::Select);
    EXPECT_EQ(Tile(2)->CurrentLook(), Look::Deselect);
    EXPECT_EQ(BgController::Instance()->image->sprite, engine::Sprites::Get(Db().BackGrounds[0].BgSprite));

    // Remembered to show that a tap on the item in use starts no video.
    const std::size_t calls = ads.calls.size();
    // The tile in use still takes the touch, so the press succeeds although nothing changes.
    ASSERT_TRUE(PressTile(0));
    EXPECT_EQ(Record().SelectedBgName(), Db().BackGrounds[0].Name);
    EXPECT_EQ(Tile(0)->CurrentLook(), Look::Select);
    EXPECT_EQ(ads.calls.size(), calls);
    EXPECT_EQ(Record().CoinCount(), 0);
}

TEST_F(ShopTest, UnlockingCapTileThreeByVideoOwnsAppliesAndCountsTheVideo) {
    OpenShop();
    ASSERT_TRUE(Press(Shop()->capBtn));
    // Both counts are taken as they stand, so the checks below measure what this one video adds.
    const int videos = Record().totalADNum;
    const std::size_t uploads = platform.updates.size();
    ASSERT_TRUE(PressTile(3));
    // Unlocking a tile uses a different placement name from the free coins button.
    ASSERT_EQ(ads.calls.back(), "ShowRewardVideo level");
    // Nothing until the video has been watched to its end.
    EXPECT_FALSE(Record().IsCapUnlocked(Db().Caps[3].Name));
    ASSERT_TRUE(ads.WatchLast());

    const CapData& cap = Db().Caps[3];
    EXPECT_TRUE(Record().IsCapUnlocked(cap.Name));
    EXPECT_EQ(Record().SelectCapName(), cap.Name);
    EXPECT_EQ(Saved().SelectCapName(), cap.Name);
    EXPECT_EQ(Record().totalADNum, videos + 1);
    // One watched video makes one upload, and that upload carries the ad count flag.
    ASSERT_EQ(platform.updates.size(), uploads + 1);
    EXPECT_TRUE(platform.updates.back().addAdCount);
    EXPECT_EQ(analytics.Of("OnCapChanged").back(), "OnCapChanged 3");
    // Unlocking also puts the cap in use, yet the change is reported once, not once for each step.
    EXPECT_EQ(analytics.Count("OnCapChanged"), 1);
    EXPECT_EQ(Tile(3)->CurrentLook(), Look::Select);
    for (BottleController* bottle : BottlesManager::bottleControllers) EXPECT_EQ(bottle->capName, cap.Name);
}

TEST_F(ShopTest, AFreeCoinsVideoNotWatchedGrantsNothing) {
    SetCoins(100);
    OpenShop();
    ASSERT_TRUE(Press(Shop()->watchBtn));
    ASSERT_EQ(ads.videos.size(), 1u);
    // Time passing with the video unfinished must not pay out.
    game.StepSeconds(1);
    EXPECT_EQ(Record().CoinCount(), 100);
    ASSERT_TRUE(ads.WatchLast());
    EXPECT_EQ(Record().CoinCount(), 600);
    EXPECT_EQ(Shop()->coinCount->text, "600");
    EXPECT_EQ(Saved().CoinCount(), 600);
    // 100 coins were too few for this tile and 600 are enough. The reward refreshes the tiles in
    // the open page, with no need to reopen it.
    EXPECT_EQ(Tile(2)->CurrentLook(), Look::Lock);
}

// One row of the price table: the three prices, the coins held, the tab to buy on, and either the
// log text of the refusal or the amount charged.
struct PriceCase {
    int bg, bottle, cap;
    int coins;
    ItemType tab;
    const char* refusal;  // nullptr: bought
    int charged;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing row;
// otherwise it would print the raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "prices " << c.bg << "/" << c.bottle << "/" << c.cap << ", " << c.coins << " coins, tab "
        << static_cast<int>(c.tab);
}

// Adds the table row to the shop fixture, so the price tests share its helpers.
class ShopPriceTest : public ShopTest, public ::testing::WithParamInterface<PriceCase> {};

// A purchase is refused unless the coins cover all three prices, though just the price of its own
// kind is taken. With prices 500/800/500 and 600 coins, a background at 500 is refused because the
// bottle price of 800 is out of reach. With 300/400/700 and 700 coins, a bottle goes through and
// leaves 700 - 400 = 300.
TEST_P(ShopPriceTest, ACoinPurchaseNeedsEveryPriceAndChargesItsOwnKindsPrice) {
    const PriceCase& c = GetParam();
    // Must come before OpenShop, since the shop takes its prices on opening.
    SetPrices(c.bg, c.bottle, c.cap);
    SetCoins(c.coins);
    OpenShop();
    // The background case needs no press, as the shop opens on that tab.
    if (c.tab == ItemType::Bottle) {
        ASSERT_TRUE(Press(Shop()->bottleBtn));
    } else if (c.tab == ItemType::Cap) {
        ASSERT_TRUE(Press(Shop()->capBtn));
    }
    // The cap tab shows the background's price, the bottle tab its own.
    EXPECT_EQ(Shop()->unlockcoinCostText->text, std::to_string(c.tab == ItemType::Bottle ? c.bottle : c.bg));
    // Calls the handler directly, because a tile that is short of coins takes no touches. The
    // refusal thus comes from the handler's own price check.
    Shop()->OnBuyBtnClick(2);
    if (c.refusal) {
        // The log text differs by tab, which proves that the check for the right kind of item
        // refused.
        EXPECT_TRUE(Logged(c.refusal));
        EXPECT_EQ(Record().CoinCount(), c.coins);
        EXPECT_EQ(Tile(2)->CurrentLook() == Look::Select, false);
    } else {
        EXPECT_EQ(Record().CoinCount(), c.coins - c.charged);
        EXPECT_EQ(Tile(2)->CurrentLook(), Look::Select);
    }
}

// The first two rows are refused over another kind's price and the third over its own. The last
// two hold exactly the highest price, 700, which is enough, and differ in what is charged.
INSTANTIATE_TEST_SUITE_P(
    Prices, ShopPriceTest,
    ::testing::Values(PriceCase{500, 800, 500, 600, ItemType::Background, "no cash2", 0},
                      PriceCase{700, 500, 500, 600, ItemType::Bottle, "no cash1", 0},
                      PriceCase{500, 500, 900, 800, ItemType::Cap, "no cash3", 0},
                      PriceCase{300, 400, 700, 700, ItemType::Cap, nullptr, 700},
                      PriceCase{300, 400, 700, 700, ItemType::Bottle, nullptr, 400}));

TEST_F(ShopTest, TheBuyButtonBuysTheNextCoinItemOfTheTab) {
    // Enough for two items at 500 each.
    SetCoins(1000);
    OpenShop();
    ASSERT_TRUE(Press(Shop()->buyBtn));
    EXPECT_TRUE(Record().IsBgUnlocked(Db().BackGrounds[2].Name));
    ASSERT_TRUE(Press(Shop()->buyBtn));
    // The second press passes over the video tile 3 and takes tile 4.
    EXPECT_TRUE(Record().IsBgUnlocked(Db().BackGrounds[4].Name));
    EXPECT_EQ(Record().CoinCount(), 0);
    // Nothing is left to pay with, so the button goes off by itself.
    EXPECT_FALSE(Shop()->buyBtn->IsInteractable());
}

TEST_F(ShopTest, ThePageSlidesInFromAboveAndOutAgainOnRealTime) {
    ShopPage* shop = Shop();
    auto* rect = engine::AsRect(shop->transform());
    const float height = rect->parentSize().y;
    ASSERT_GT(height, 0);
    // The closed page waits one full parent height above its place, and that is where the slide
    // starts and ends.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, height);
    // Double speed does not hurry it.
    TimeController::SpeedUpGame(2);
    // Opened without the button and its half second of stepping, so the slide can be caught
    // half-way.
    UIController::Open(UIPageId::Shop);
    game.StepSeconds(0.15 * 2);  // game time runs twice as fast: 0.15 s of real time
    EXPECT_GT(rect->anchoredPosition().y, 1.0f);
    EXPECT_LT(rect->anchoredPosition().y, height);
    // 0.15 + 0.2 makes 0.35 s of real time, by which the page must rest exactly at 0.
    game.StepSeconds(0.2 * 2);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);

    Record().SetCoinCount(1234);  // not yet saved
    ASSERT_TRUE(Autoplay::PressButton(shop->closeBtn));
    // A single frame is too short for the slide to end, so the save below is seen while the page
    // is still open.
    game.Step(1);
    EXPECT_EQ(Saved().CoinCount(), 1234);  // saved at once
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Shop));
    game.StepSeconds(0.4 * 2);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Shop));
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, height);
}

TEST_F(ShopTest, FromTheThirdLevelOnTheShopShowsAnInterstitialOneSecondAfterOpening) {
    OpenShop();
    // With the half second inside OpenShop this makes 2 s, well past the moment an interstitial
    // would come.
    game.StepSeconds(1.5);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0) << "not on the first levels";
    CloseShop();

    // Levels count from 0, so 2 is the third.
    PlayLevel(2);
    ads.calls.clear();
    // Puts the last showing far in the past, so that a recent interstitial cannot hold this one
    // back.
    Quorlen::Tools::AdsManager::interLastShowTime = -1000;
    OpenShop();  // half a second has passed
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);
    // 0.5 + 0.6 = 1.1 s since opening, just past the one second delay.
    game.StepSeconds(0.6);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);

    // Closing before the second is up drops it.
    CloseShop();
    Quorlen::Tools::AdsManager::interLastShowTime = -1000;
    UIController::Open(UIPageId::Shop);
    game.StepSeconds(0.5);
    // Closing starts half a second after opening. The half second stepped in here and the second
    // after it run well past the due moment, so a timer still alive would raise the count to 2.
    CloseShop();
    game.StepSeconds(1);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);
}

TEST_F(ShopTest, AChallengeRewardShowsItsTabWithTheItemInUseAtTheNextOpening) {
    // What the challenge settlement does with a won skin.
    Record().UnlockBottle(Db().Skins[3].Name);
    // ChangeOptions gets just an index, so the tab must be set first for 3 to mean a bottle skin.
    // Both are static and work while the shop is closed.
    ShopPage::ShowTab(ItemType::Bottle);
    ShopPage::ChangeOptions(3);
    EXPECT_EQ(Record().SelectedBottleName(), Db().Skins[3].Name);
    for (BottleController* bottle : BottlesManager::bottleControllers) EXPECT_EQ(bottle->skinName, Db().Skins[3].Name);

    OpenShop();
    // The first child of a tab button is its chosen mark: active on the bottle tab, off on the
    // background tab.
    EXPECT_TRUE(Shop()->bottleBtn->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Shop()->backgroundBtn->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(Tile(3)->CurrentLook(), Look::Select);
    EXPECT_EQ(Tile(0)->CurrentLook(), Look::Deselect);
    // The tile shows the skin's shop picture, not the BottleSprite worn on the board.
    EXPECT_EQ(Tile(3)->contentFieldItem->sprite, engine::Sprites::Get(Db().Skins[3].SkinInShopSprite));
}

}  // namespace
