// The settings and rating pages in the running game: the settings page from the main page's
// button, its sound switch, documents, ids, shop button and the adverts around it; the rating page
// after the level with index 5 and its two buttons.
#include <gtest/gtest.h>

#include <ostream>

#include "debug/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPage.h"
#include "flow/services/AudioController.h"
#include "flow/services/ColorAid.h"
#include "board/BottleColorMarks.h"
#include "engine/render/SpriteRenderer.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "platform/AdsManager.h"
#include "record/RecordManager.h"
#include "rewards/InfoPage.h"
#include "rewards/RatePage.h"
#include "rewards/SettlePage.h"
#include "shop/ShopPage.h"
#include "challenges/FirstNormalChallengePage.h"
#include "tests/support/PlayingGame.h"

namespace {

// Drives the settings and rating pages by pressing their buttons in a running game, then checks
// which pages UIController reports open and what the pages, the settings and the recorded platform
// and advert calls show. A press is followed by stepped game time, because openings, closings and
// picture changes are read only after the game has run on. The settings tests share the open and
// close helpers of one fixture, which the advert test extends with a level parameter. The rating
// tests win a level by index first, since their page comes up with the settle page.
class InfoPageTest : public testsupport::PlayingGame {
protected:
    InfoPage* Info() { return UIController::GetPage<InfoPage>(UIPageId::Info); }
    // The ASSERT macros need a void function, and a failure in here returns from this helper only:
    // the calling test goes on with its next line.
    void OpenSettings() {
        // The normal challenges' preview pops up once at its unlocking level; a player closes it.
        if (UIController::IsOpened(UIPageId::FirstNormalChallenge)) {
            auto* preview = UIController::GetPage<FirstNormalChallengePage>(UIPageId::FirstNormalChallenge);
            ASSERT_TRUE(Autoplay::PressButton(preview->closeBtn));
            // The preview must be gone before the settings button is pressed, since a page on top
            // takes the touch.
            game.StepSeconds(0.6);
        }
        auto* main = UIController::GetPage<MainPage>(UIPageId::Main);
        ASSERT_TRUE(Autoplay::PressButton(main->btnSetting));
        game.StepSeconds(0.6);
        ASSERT_TRUE(UIController::IsOpened(UIPageId::Info));
        // The stepped 0.6 s must outlast the opening animation, so that callers press buttons on a
        // page at rest.
        ASSERT_FALSE(Info()->IsAnimating());
    }
    void CloseSettings() {
        ASSERT_TRUE(Autoplay::PressButton(Info()->closeBtn));
        game.StepSeconds(0.5);
        ASSERT_FALSE(UIController::IsOpened(UIPageId::Info));
    }
    // Returns false without stepping when the button cannot be pressed; otherwise runs one frame,
    // so the caller's checks see the result of the press.
    bool Press(engine::Button* button) {
        if (!Autoplay::PressButton(button)) return false;
        game.Step(1);
        return true;
    }
};

TEST_F(InfoPageTest, TheSoundSwitchTappedTwiceReturnsToItsStateAndPicture) {
    ASSERT_TRUE(AudioController::SoundEnabled());
    OpenSettings();
    InfoPage* info = Info();
    EXPECT_EQ(info->soundImage->sprite, info->soundOn);
    // Were the two pictures the same, the sprite checks below would pass in either state.
    ASSERT_NE(info->soundOn, info->soundOff);

    ASSERT_TRUE(Press(info->soundBtn));
    EXPECT_FALSE(AudioController::SoundEnabled());
    // The default is the opposite of the expected value, here and in the check for 1 below. A
    // missing key would give 1 here and fail, so the press must really have stored 0.
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(info->soundImage->sprite, info->soundOff);

    ASSERT_TRUE(Press(info->soundBtn));
    EXPECT_TRUE(AudioController::SoundEnabled());
    EXPECT_EQ(engine::Settings::GetInt("sound", 0), 1);
    EXPECT_EQ(info->soundImage->sprite, info->soundOn);

    // The picture follows the stored switch at every opening, however it was set.
    ASSERT_TRUE(Press(info->soundBtn));
    CloseSettings();
    // The press before closing stored 0; writing 1 while the page is shut leaves its picture out
    // of date, so the reopened page can match only by reading the setting again.
    engine::Settings::SetInt("sound", 1);
    OpenSettings();
    EXPECT_EQ(info->soundImage->sprite, info->soundOn);
}

// Symbols drawn on the board's water.
int SymbolsOnTheBoard() {
    // Adds 1 for a mark that is active together with its parents, 0 otherwise. Each listed bottle
    // must carry a BottleColorMarks component, as the lookup is used unchecked.
    int n = 0;
    for (BottleController* b : BottlesManager::bottleControllers)
        for (engine::SpriteRenderer* mark : b->gameObject()->GetComponent<BottleColorMarks>()->marks)
            n += mark->gameObject()->activeInHierarchy();
    return n;
}

TEST_F(InfoPageTest, TheColourAidSwitchDrawsTheSymbolsOnTheBoardBehindAtOnceAndIsKept) {
    ASSERT_FALSE(ColorAid::Enabled());
    OpenSettings();
    InfoPage* info = Info();
    ASSERT_NE(info->switchOn, info->switchOff);
    EXPECT_EQ(info->colorAidImage->sprite, info->switchOff);
    // The zero before the press shows that the symbols counted afterwards come from the switch.
    EXPECT_EQ(SymbolsOnTheBoard(), 0);

    ASSERT_TRUE(Press(info->colorAidBtn));
    EXPECT_TRUE(ColorAid::Enabled());
    EXPECT_EQ(info->colorAidImage->sprite, info->switchOn);
    EXPECT_GT(SymbolsOnTheBoard(), 0) << "the board behind the open page";
    EXPECT_TRUE(AudioController::SoundEnabled()) << "the sound switch is untouched";

    // A new run reads the switch from the settings file, and the page shows it at its opening.
    CloseSettings();
    engine::Settings::Reload();
    OpenSettings();
    EXPECT_EQ(info->colorAidImage->sprite, info->switchOn);

    ASSERT_TRUE(Press(info->colorAidBtn));
    EXPECT_FALSE(ColorAid::Enabled());
    // The default -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Settings::GetInt("colorAid", -1), 0);
    EXPECT_EQ(info->colorAidImage->sprite, info->switchOff);
    EXPECT_EQ(SymbolsOnTheBoard(), 0);
}

TEST_F(InfoPageTest, ItShowsTheVersionAndThePlayersIdsAndOpensTheDocuments) {
    OpenSettings();
    InfoPage* info = Info();
    EXPECT_FALSE(info->versionCode->text.empty());
    EXPECT_EQ(info->pIdText->text, "PId pid");
    EXPECT_EQ(info->playerIdText->text, "PlayerId player");
    EXPECT_FALSE(info->kefuInfo->activeSelf());
    EXPECT_FLOAT_EQ(info->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    ASSERT_TRUE(Press(info->userProtocol));
    EXPECT_EQ(platform.Count("ShowUserProtocolDetail"), 1);
    ASSERT_TRUE(Press(info->privacyPolicy));
    EXPECT_EQ(platform.Count("ShowPrivacyPolicyDetail"), 1);
    // Still 1 from the first press: the privacy button must not open the user protocol as well.
    EXPECT_EQ(platform.Count("ShowUserProtocolDetail"), 1);
}

TEST_F(InfoPageTest, TheShopButtonOpensTheShopOverTheSettings) {
    OpenSettings();
    ASSERT_TRUE(Press(Info()->shopBtn));
    game.StepSeconds(0.5);
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Shop));
    // The shop opens above the settings page without closing it, so closing the shop leads back to
    // the settings.
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Info));
    // The shop is on top: its close button takes the touch.
    auto* shop = UIController::GetPage<ShopPage>(UIPageId::Shop);
    ASSERT_TRUE(Press(shop->closeBtn));
    game.StepSeconds(0.5);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Shop));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Info));
}

// One level and whether adverts are expected there. The index counts from zero, so the third level
// is index 2.
struct AdvertCase {
    int levelIndex;
    bool adverts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AdvertCase; without it a failed case would be printed as raw bytes.
void PrintTo(const AdvertCase& c, std::ostream* os) { *os << "level index " << c.levelIndex; }

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test base class; TestWithParam would bring in that base a second time.
class InfoAdvertTest : public InfoPageTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(InfoAdvertTest, FromTheThirdLevelOpeningShowsAnInterstitialAndClosingBringsTheBannerBack) {
    // Index 0 runs on the state the fixture starts with; the other cases play their level first.
    if (GetParam().levelIndex > 0) PlayLevel(GetParam().levelIndex);
    // Cleared after the level has started, so the counts below cover just the opening and closing
    // of the settings.
    ads.calls.clear();
    // The main page's own interstitial of a tenth level has used the pacing up; start it afresh.
    Quorlen::Tools::AdsManager::interLastShowTime = -1000;
    OpenSettings();
    // The banner is hidden in all four cases; only the interstitial and the banner's return depend
    // on the level.
    EXPECT_EQ(ads.Count("HideBanner"), 1);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), GetParam().adverts ? 1 : 0);
    CloseSettings();
    EXPECT_EQ(ads.Count("ShowBanner  Bottom"), GetParam().adverts ? 1 : 0);
}

// Indices 1 and 2 lie on the two sides of the limit, and 9 is the tenth level, for which the
// pacing is reset above.
INSTANTIATE_TEST_SUITE_P(Levels, InfoAdvertTest,
                         ::testing::Values(AdvertCase{0, false}, AdvertCase{1, false}, AdvertCase{2, true},
                                           AdvertCase{9, true}));

class RatePageTest : public testsupport::PlayingGame {
protected:
    RatePage* Rate() { return UIController::GetPage<RatePage>(UIPageId::Rate); }
    // The main level with that index played and won: the settle page opens.
    void WinLevel(int index) {
        // The level is finished by a direct call, without pouring anything, and one frame later
        // the settle page must be open.
        PlayLevel(index);
        GameController::FinishLevel();
        game.Step(1);
        ASSERT_TRUE(UIController::IsOpened(UIPageId::Settle));
    }
};

TEST_F(RatePageTest, OnlyTheLevelWithIndexFiveOpensTheRatingPageOverTheSettlePage) {
    // The neighbours of 5 on both sides. The settle page is closed after each one, so that the
    // check in WinLevel proves a new opening and not one left from the level before.
    for (int index : {4, 6}) {
        WinLevel(index);
        EXPECT_FALSE(UIController::IsOpened(UIPageId::Rate)) << "level index " << index;
        UIController::Close(UIPageId::Settle);
    }
    WinLevel(5);
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Rate));
    // Drawn over the settle page: "not now" takes the touch and leaves the settle page.
    ASSERT_TRUE(Autoplay::PressButton(Rate()->returnBtn));
    game.Step(1);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Rate));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_FALSE(Record().RatePageClicked);
    EXPECT_EQ(platform.Count("GotoMarket"), 0);
}

TEST_F(RatePageTest, RatingNowGoesToTheMarketAndIsSavedYetTheNextLevelFiveAsksAgain) {
    WinLevel(5);
    ASSERT_TRUE(Autoplay::PressButton(Rate()->clickBtn));
    game.Step(1);
    EXPECT_EQ(platform.Count("GotoMarket"), 1);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Rate));
    EXPECT_TRUE(Record().RatePageClicked);
    // The live record and the saved one are checked separately: a flag set but not saved would
    // pass the line above and fail here.
    EXPECT_TRUE(Saved().RatePageClicked);

    UIController::Close(UIPageId::Settle);
    // RatePageClicked is still true at this point, so the flag alone must not keep the page from
    // opening.
    WinLevel(5);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Rate));
}

}  // namespace
