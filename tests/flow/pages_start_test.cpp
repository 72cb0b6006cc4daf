// The start page: opening, the start-up logo, the start button's pulse and the first-start
// withdrawal with its follow-up requests; the splash page.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/pages/LoadingScene.h"
#include "engine/core/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "app/assembly/PageRegistry.h"
#include "flow/pages/GameCanvas.h"
#include "flow/GameController.h"
#include "flow/pages/SplashPage.h"
#include "flow/pages/StartPage.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "tests/support/FakeHandlers.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using Quorlen::Tools::PlayerData;
using Quorlen::Tools::WithdrawRecord;
using Quorlen::Tools::WithdrawStatus;

namespace {

// Plays the start page against fake platform and ads handlers that record calls and keep the reply
// callbacks, so a test decides when, how and how often a reply arrives. The usual path is to open
// the page, press the button, call a stored callback and then look at the record in memory or on
// disk. Requests and level start are independent: the board gets its level before a reply comes.
// The splash and the title tests reuse the same set-up.
class StartPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        Quorlen::Tools::AppManager::platformHandler = &platform;
        Quorlen::Tools::AdsManager::adsHandler = &ads;
        engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            log.push_back(m);
            if (level == engine::LogLevel::Error) errors.push_back(m);
        });
        // Two different levels, so a test can tell a start at saved index 1 from one at index 0.
        db = testsupport::MakeDatabase({testsupport::MakeLevel({{{{0, 2}, {1, 2}}}, {{{1, 2}, {0, 2}}}}, 1),
                                        testsupport::MakeLevel({{{{2, 4}}}, {{{3, 4}}}}, 1)});
        // Four tiers, matching the four GetRMB flags the tests set. The first is {1, 30, 1, 3, 4},
        // and the start request is expected to carry it as degree 1 and cash 0.3.
        for (int i = 0; i < 4; ++i) db->cashRules.push_back({i + 1, 30 + i, 1, 3 + 11 * i, 4});
        RecordManager::RecordData().PrivacyAgree = true;
    }
    void TearDown() override {
        // The handlers are members of this fixture and the globals just point at them, so the
        // pointers must be cleared before the fixture goes away.
        Quorlen::Tools::AppManager::platformHandler = nullptr;
        Quorlen::Tools::AdsManager::adsHandler = nullptr;
    }

    StartPage* OpenStartPage() {
        // The board gets the test database first, then the canvas brings up the pages, and only
        // then can the start page be opened. The cast relies on the registry making a StartPage
        // for this id; a null result stays null.
        BoardScene::Build(db);
        GameCanvas::Build(GamePageTemplates());
        auto* page = static_cast<StartPage*>(UIController::Open(UIPageId::Start));
        return page;
    }
    // A press of the start button, as the player makes it.
    void PressStart() {
        auto* page = UIController::GetPage<StartPage>(UIPageId::Start);
        ASSERT_NE(page, nullptr);
        // Press tells whether the button took the press. A failed assertion leaves this helper
        // only, and the calling test carries on.
        ASSERT_TRUE(page->startBtn->Press());
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    RecordData& Record() { return RecordManager::RecordData(); }
    RecordData SavedRecord() {
        RecordManager* manager = RecordManager::Instance();
        // Reads back what was written to storage, not the record in memory. With no manager or no
        // saved file a default record is returned, so a save that did not happen shows up as a
        // wrong value instead of a crash.
        auto saved = manager ? IOHelper::GetData(manager->filename) : std::nullopt;
        return saved ? *saved : RecordData();
    }

    testsupport::FakePlatformHandler platform;
    testsupport::FakeAdsHandler ads;
    std::shared_ptr<WaterPuzzle::PuzzleDatabase> db;
    std::vector<std::string> log, errors;
};

TEST_F(StartPageTest, OpeningSwapsTheLogosAndConfirmsThePermissionEachTime) {
    StartPage* page = OpenStartPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Logged("StartPage OnOpen"));
    EXPECT_FALSE(page->logo1->gameObject()->activeSelf());
    EXPECT_TRUE(page->logo2->gameObject()->activeSelf());
    EXPECT_EQ(ads.Count("ConfirmPermission"), 1);
    // Opened again without closing in between: OnOpen runs once more, so the count rises to two.
    UIController::Open(UIPageId::Start);
    EXPECT_EQ(ads.Count("ConfirmPermission"), 2);
}

TEST_F(StartPageTest, TheHostLogoIsHiddenOnceOnThePagesSecondFrame) {
    OpenStartPage();
    // OpenStartPage steps no frame itself, so this is the page's first one and the logo must still
    // be there.
    testsupport::StepFrames(1);
    EXPECT_EQ(ads.Count("HideLogo"), 0);
    testsupport::StepFrames(1);
    EXPECT_EQ(ads.Count("HideLogo"), 1);
    // rfind with position 0 looks at the start of the line alone, which makes it a prefix test.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("frame 2", 0) == 0; }));
    testsupport::StepFrames(30);
    // Closing and opening again must not start the frame count afresh, so the number of calls
    // stays at one.
    UIController::Close(UIPageId::Start);
    UIController::Open(UIPageId::Start);
    testsupport::StepFrames(5);
    EXPECT_EQ(ads.Count("HideLogo"), 1);
}

TEST_F(StartPageTest, TheStartButtonPulsesTo1point4AndBackEverySecond) {
    StartPage* page = OpenStartPage();
    // Reads the live transform at each call, so the one lambda serves the checks at every stage.
    auto scale = [&] { return page->startBtn->transform()->localScale().x; };
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    testsupport::StepSeconds(1.0);
    EXPECT_NEAR(scale(), 1.4f, 0.02f);
    testsupport::StepSeconds(1.0);
    EXPECT_NEAR(scale(), 1.0f, 0.02f);
    // The third second shows that the pulse repeats and is not a single trip there and back. At an
    // even pace a frame changes the scale by 0.4 / 60, about 0.007, so the tolerance allows for
    // roughly three frames.
    testsupport::StepSeconds(1.0);
    EXPECT_NEAR(scale(), 1.4f, 0.02f);
}

TEST_F(StartPageTest, TheLinksAndPlayPlayTheClickAndTheLinksShowTheDocuments) {
    StartPage* page = OpenStartPage();
    const auto clicksBefore = std::count(engine::Audio::RecentClips().begin(), engine::Audio::RecentClips().end(), "Click");
    page->privacyBtn->Press();
    page->userBtn->Press();
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"ShowPrivacyPolicyDetail", "ShowUserProtocolDetail"}));
    EXPECT_EQ(std::count(engine::Audio::RecentClips().begin(), engine::Audio::RecentClips().end(), "Click"),
              clicksBefore + 2);
    PressStart();
    EXPECT_EQ(std::count(engine::Audio::RecentClips().begin(), engine::Audio::RecentClips().end(), "Click"),
              clicksBefore + 3);
}

TEST_F(StartPageTest, StartAsksForTheFirstTierAndStartsTheSavedLevelWithoutWaiting) {
    // Saved before the page opens. Index 1 is not the default, so the level found on the board
    // must have come from the record.
    Record().SetCurLevelIndex(1);
    OpenStartPage();
    PressStart();

    // An assertion, because the next lines read the first entry. No callback is called in this
    // test at all.
    ASSERT_EQ(platform.withdrawals.size(), 1u);
    EXPECT_EQ(platform.withdrawals[0].degree, 1);
    EXPECT_FLOAT_EQ(platform.withdrawals[0].cash, 0.3f);
    // No reply yet, and the level is already on the board.
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Start));
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(1));
    EXPECT_EQ(GameController::CurLevelIndex(), 1);
}

TEST_F(StartPageTest, APaidFirstWithdrawalAsksNothingMoreAndTheNextLaunchAsksAgain) {
    OpenStartPage();
    PressStart();
    // Paid means a successful call with both leading numbers of the status at zero; the unpaid
    // cases further down each break one of these conditions.
    platform.withdrawals[0].callback(true, WithdrawStatus{0, 0, 9.7, 2});
    EXPECT_TRUE(platform.playerDataRequests.empty());
    EXPECT_TRUE(platform.recordRequests.empty());
    // A paid withdrawal leaves the flag unset, and that is why the second press sends another
    // request.
    EXPECT_FALSE(Record().isFirstLoginBindWx);

    UIController::Open(UIPageId::Start);
    PressStart();
    EXPECT_EQ(platform.withdrawals.size(), 2u);
}

struct UnpaidCase {
    const char* name;
    bool success;
    // Empty when no reply came, which is different from a reply that carries an error.
    std::optional<WithdrawStatus> status;
};

class UnpaidFirstWithdrawalTest : public StartPageTest, public ::testing::WithParamInterface<UnpaidCase> {};

TEST_P(UnpaidFirstWithdrawalTest, TakesOverTheServersFiguresAndHistory) {
    OpenStartPage();
    // Four cleared flags, so those found set at the end can come from the history reply alone.
    Record().GetRMB = {false, false, false, false};
    PressStart();
    // at() throws when no request was made, where plain indexing would read past the end.
    platform.withdrawals.at(0).callback(GetParam().success, GetParam().status);
    // Both follow-up requests go out on the failed withdrawal; the history request does not wait
    // for the player data.
    ASSERT_EQ(platform.playerDataRequests.size(), 1u);
    ASSERT_EQ(platform.recordRequests.size(), 1u);

    PlayerData player;
    player.data.videonum = 17;
    // 2.5 has an exact binary form, so the float survives the change to double and can be compared
    // exactly below.
    player.data.totalcash = 2.5f;
    platform.playerDataRequests[0](true, player);
    EXPECT_EQ(Record().totalADNum, 17);
    EXPECT_DOUBLE_EQ(Record().CashPool(), 2.5);
    EXPECT_TRUE(Record().isFirstLoginBindWx);
    // Read from disk before the history reply is sent, so it is the player data reply by itself
    // that has to save the record.
    RecordData saved = SavedRecord();
    EXPECT_TRUE(saved.isFirstLoginBindWx);
    EXPECT_EQ(saved.totalADNum, 17);

    WithdrawRecord history;
    // Two blank entries are enough, since it is their number that counts: the first two of the
    // four flags become true and the others stay false.
    history.data.resize(2);
    platform.recordRequests[0](true, history);
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{true, true, false, false}));

    // Bound now: the next press asks nothing.
    UIController::Open(UIPageId::Start);
    // The flag set by the player data reply stops further requests, so the total is still the one
    // from the first press.
    PressStart();
    EXPECT_EQ(platform.withdrawals.size(), 1u);
}

// One case for each way to be unpaid: no reply, a non-zero second number, and a non-zero first
// number with the call itself successful. The last argument turns the case name into the test
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Outcomes, UnpaidFirstWithdrawalTest,
                         ::testing::Values(UnpaidCase{"NoReply", false, std::nullopt},
                                           UnpaidCase{"Refused", true, WithdrawStatus{0, -1, 0, 0}},
                                           UnpaidCase{"ServerError", true, WithdrawStatus{-3, 0, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StartPageTest, FailedFollowUpRepliesLeaveTheRecordAsItWas) {
    OpenStartPage();
    // Values set apart from those in the replies, so anything copied from a failed reply would be
    // noticed.
    Record().totalADNum = 4;
    Record().SetCashPool(1.25);
    Record().GetRMB = {true, false, false, false};
    PressStart();
    platform.withdrawals[0].callback(false, std::nullopt);

    PlayerData refused;
    // The call succeeds but ec is not zero, so the 99 must not reach the record. A reply counts
    // only when both are in order.
    refused.ec = 1;
    refused.data.videonum = 99;
    platform.playerDataRequests.at(0)(true, refused);
    // The same stored callback is called a second time, now with no data at all, so one press
    // covers both kinds of failure.
    platform.playerDataRequests.at(0)(false, std::nullopt);
    WithdrawRecord badHistory;
    badHistory.ec = -1;
    // Three entries would have set three flags had the negative ec been overlooked.
    badHistory.data.resize(3);
    platform.recordRequests.at(0)(true, badHistory);
    platform.recordRequests.at(0)(false, std::nullopt);

    EXPECT_EQ(Record().totalADNum, 4);
    EXPECT_DOUBLE_EQ(Record().CashPool(), 1.25);
    EXPECT_FALSE(Record().isFirstLoginBindWx);
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{true, false, false, false}));
}

TEST_F(StartPageTest, AnAlreadyBoundRecordStartsTheLevelWithoutAnyRequest) {
    // Set before the press, as the page decides by this flag whether to ask for the first
    // withdrawal.
    Record().isFirstLoginBindWx = true;
    OpenStartPage();
    PressStart();
    EXPECT_TRUE(platform.withdrawals.empty());
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Start));
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(0));
}

TEST_F(StartPageTest, WithNoWithdrawalTierTheRequestIsSkippedWithAnErrorAndTheLevelStillStarts) {
    // Emptied before the board is built from the same shared database, so the page finds no first
    // tier to ask for.
    db->cashRules.clear();
    OpenStartPage();
    PressStart();
    EXPECT_TRUE(platform.withdrawals.empty());
    // One error and no more: the missing tier costs the request but does not keep the level from
    // starting.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no withdrawal tier"), std::string::npos);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(0));
}

TEST_F(StartPageTest, TheSplashPageStartsTheSavedLevelOnceAfterItsDuration) {
    BoardScene::Build(db);
    Record().SetCurLevelIndex(1);
    auto* root = engine::GameObject::Create("Canvas");
    // The splash has no place in the page manager, so its template is called directly with a plain
    // parent object. The board alone is enough here; no game canvas is built.
    SplashPage* splash = SplashPage::Template(root);
    // The two steps stand on either side of the duration: nothing at 1.9 s, the level at 2.1 s.
    testsupport::StepSeconds(1.9);
    EXPECT_EQ(GameController::LevelData(), nullptr);
    EXPECT_TRUE(splash->gameObject()->activeSelf());
    testsupport::StepSeconds(0.2);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(1));
    EXPECT_FALSE(splash->gameObject()->activeSelf());
    // Shown again, it does not start a second level.
    GameController::setLevelData(nullptr);
    splash->gameObject()->SetActive(true);
    testsupport::StepSeconds(3);
    EXPECT_EQ(GameController::LevelData(), nullptr);
}


// The title on the loading page and on the start page: the language's own picture, and the same
// rectangle on screen at every window shape, so the switch from one to the other does not jump.
struct TitleCase {
    int w, h;
    const char* systemLanguage;
    // The picture expected for that language; it also gives the test name its ending.
    const char* sprite;
};

class StartPageTitleTest : public StartPageTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    void TearDown() override {
        // The screen size is global and would carry over into later tests. The base TearDown has
        // to be called by hand, since this override replaces it and the handler pointers must
        // still be cleared.
        engine::Screen::SetSize(720, 1280);
        StartPageTest::TearDown();
    }
};

std::array<engine::Vec3, 4> Corners(engine::Image* image) { return image->rectTransform()->GetWorldCorners(); }

TEST_P(StartPageTitleTest, TheTitleIsTheLanguagesOwnAndSitsWhereTheLoadingPageShowedIt) {
    const TitleCase c = GetParam();
    // Size and language come before either page is built, so both pages start out from the same
    // window and language.
    engine::Screen::SetSize(c.w, c.h);
    engine::Services::SetSystemLanguage(c.systemLanguage);
    LoadingScene::Build();
    auto* loading = engine::FindObjectOfType<SceneLoading>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->logo, nullptr);
    Quorlen::Tools::AppManager::platformHandler = &platform;  // the loading scene bound the desktop ones
    Quorlen::Tools::AdsManager::adsHandler = &ads;
    StartPage* page = OpenStartPage();
    ASSERT_NE(page, nullptr);
    // Corners are read from laid-out rectangles, so both canvases are laid out first.
    engine::Canvas::UpdateAllLayouts();

    const engine::Sprite* expected = engine::Sprites::Get(c.sprite);
    // Without this a picture missing from the content could pass unnoticed, as a null sprite on
    // the page would equal a null expectation.
    ASSERT_NE(expected, nullptr) << c.sprite << " is not in the content";
    EXPECT_EQ(loading->logo->sprite, expected) << "loading page";
    EXPECT_EQ(page->logo2->sprite, expected) << "start page";
    const auto before = Corners(loading->logo), after = Corners(page->logo2);
    // Corners come in the same order for both pictures, so equal indices belong together. Half a
    // unit of difference is allowed between the pages, and the start page's title must also lie
    // wholly inside the window.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(before[i].x, after[i].x, 0.5f) << "corner " << i;
        EXPECT_NEAR(before[i].y, after[i].y, 0.5f) << "corner " << i;
        EXPECT_GE(after[i].x, 0.0f);
        EXPECT_LE(after[i].x, static_cast<float>(c.w));
        EXPECT_GE(after[i].y, 0.0f);
        EXPECT_LE(after[i].y, static_cast<float>(c.h));
    }
}

// Portrait, very tall, nearly square and wide windows, as a title can line up at one shape and
// drift apart at another.
INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, StartPageTitleTest,
                         ::testing::Values(TitleCase{720, 1280, "English", "logo.png"},
                                           TitleCase{720, 1280, "ChineseSimplified", "logo_zh.png"},
                                           TitleCase{1080, 2520, "ChineseSimplified", "logo_zh.png"},
                                           TitleCase{1200, 1600, "English", "logo.png"},
                                           TitleCase{1280, 720, "ChineseSimplified", "logo_zh.png"},
                                           TitleCase{1024, 768, "English", "logo.png"},
                                           TitleCase{2520, 1080, "English", "logo.png"}),
                         [](const ::testing::TestParamInfo<TitleCase>& shot) {
                             // Gives names such as 720x1280_en. The ending is needed because that
                             // size occurs once for each language and test names must differ.
                             return std::to_string(shot.param.w) + "x" + std::to_string(shot.param.h) +
                                    (std::string(shot.param.sprite) == "logo.png" ? "_en" : "_zh");
                         });

}  // namespace
