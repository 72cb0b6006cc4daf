// Where a click goes: the topmost page takes it, an open page or the mask shields the board, and
// a click that no page takes is cast into the board and reaches the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/services/CameraController.h"
#include "app/assembly/PageRegistry.h"
#include "flow/pages/GameCanvas.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "platform/desktop/AdsDummyController.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "record/RecordManager.h"
#include "tests/support/FakeHandlers.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::MakeDatabase;
using testsupport::MakeLevel;
using WaterPuzzle::BottleType;


namespace {

constexpr int R = 0, B = 1, G = 2, Y = 3;

// Follows the route of a real touch backwards, from world position to screen point through the
// main camera; the depth is dropped because a click has only x and y.
engine::Vec2 ScreenOf(engine::GameObject* go) {
    engine::Vec3 p = CameraController::MainCamera()->WorldToScreenPoint(go->transform()->position());
    return {p.x, p.y};
}

// Layouts are refreshed first, since corners read before that could be out of date. Corners 0 and
// 2 lie opposite each other, so their average is the centre: (100, 200) and (300, 260) give (200,
// 230).
engine::Vec2 CentreOf(engine::Component* ui) {
    engine::Canvas::UpdateAllLayouts();
    auto corners = engine::AsRect(ui->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A queued click takes effect only when a frame runs, so one frame is stepped here and callers can
// check the outcome at once.
void Click(engine::Vec2 at) {
    engine::Input::QueueClick(at);
    testsupport::StepFrames(1);
}

class ClickRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the handlers, the consent flag and the camera are set up, so that
        // it cannot undo them.
        testsupport::CleanSlate();
        Quorlen::Tools::AppManager::platformHandler = &platform;
        Quorlen::Tools::AdsManager::adsHandler = &ads;
        RecordManager::RecordData().PrivacyAgree = true;  // no consent page in the way
        // The camera has to exist before a test asks for a bottle's position, because ScreenOf
        // goes through CameraController::MainCamera().
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->transform()->setLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 6;
        cam->AddComponent<CameraController>();
    }
    // The static handler pointers refer to members of this fixture, which is destroyed after each
    // test, so they are cleared to keep them from dangling.
    void TearDown() override {
        Quorlen::Tools::AppManager::platformHandler = nullptr;
        Quorlen::Tools::AdsManager::adsHandler = nullptr;
    }

    // The board of the level, with touch shapes on the bottles and their taps, under the pages.
    void Start(const WaterPuzzle::LevelData& level) {
        auto db = MakeDatabase({level});
        db->cashRules.push_back({1, 30, 1, 3, 4});
        board.Start(db, 0);
        for (BottleController* b : BottlesManager::bottleControllers) {
            if (!b->gameObject()->GetComponent<engine::Collider2D>())
                b->gameObject()->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 3.0f};
            if (b->tapMarker && !b->tapMarker->GetComponent<engine::Collider2D>())
                b->tapMarker->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.4f};
        }
        GameCanvas::Build(GamePageTemplates());
        testsupport::StepFrames(1);
    }
    // The position is read afresh on every call, so it stays right if the bottle has moved since
    // the last click.
    engine::Vec2 BottleAt(int i) { return ScreenOf(board.Bottle(i)->gameObject()); }

    testsupport::FakePlatformHandler platform;
    testsupport::FakeAdsHandler ads;
    testsupport::BoardHarness board;
};

WaterPuzzle::LevelData SimpleLevel() { return MakeLevel({{{{R, 2}, {B, 2}}}, {{{B, 2}, {R, 2}}}}, 1); }

TEST_F(ClickRoutingTest, AClickOnABottleReachesTheRulesAsAPlainTouch) {
    Start(SimpleLevel());
    // Set to the opposite of the expected value, so the false below proves that the click itself
    // cleared the flag.
    BottlesManager::Instance()->isTapClicked = true;
    Click(BottleAt(1));
    EXPECT_EQ(BottlesManager::sourceBottle, board.Bottle(1));
    EXPECT_FALSE(BottlesManager::Instance()->isTapClicked);
    // A second touch of the selected bottle puts it down again.
    Click(BottleAt(1));
    EXPECT_EQ(BottlesManager::sourceBottle, nullptr);
}

TEST_F(ClickRoutingTest, AClickOnEmptySpaceHandsNothingToTheBoard) {
    Start(SimpleLevel());
    // Selecting a bottle first, and then raising the flag, gives the stray click two pieces of
    // state it could disturb. With nothing selected, a click wrongly passed on might go unnoticed.
    Click(BottleAt(0));
    ASSERT_EQ(BottlesManager::sourceBottle, board.Bottle(0));
    BottlesManager::Instance()->isTapClicked = true;
    Click({20, 1260});
    // Nothing at all happened: the selection and the tap flag are as they were.
    EXPECT_EQ(BottlesManager::sourceBottle, board.Bottle(0));
    EXPECT_TRUE(BottlesManager::Instance()->isTapClicked);
}

TEST_F(ClickRoutingTest, AClickOnATapTouchesItsBottleAsATap) {
    // Board of 8: the tap of bottle 2 pours into bottle 6.
    Start(MakeLevel({{{{R, 2}}},
                     {{{Y, 4}}},
                     {{{B, 1}, {G, 3}}, BottleType::Tap},
                     {{{R, 2}}},
                     {{{G, 1}}},
                     {{{B, 3}}}},
                    2, true));
    std::vector<std::string> log;
    engine::Log::Subscribe([&](engine::LogLevel, const std::string& m) { log.push_back(m); });
    ASSERT_NE(board.Bottle(2)->tapMarker, nullptr);
    ASSERT_TRUE(board.Bottle(2)->tapMarker->activeInHierarchy());

    // The click lands on the marker and not on the bottle's own position, and that alone makes it
    // a tap. The single entry on MoveOpStack shows that the pour went through the rules, with
    // bottle 2 as its source.
    Click(ScreenOf(board.Bottle(2)->tapMarker));
    EXPECT_TRUE(BottlesManager::Instance()->isTapClicked);
    ASSERT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    EXPECT_TRUE(BottlesManager::MoveOpStack.back().isTap);
    EXPECT_EQ(BottlesManager::MoveOpStack.back().Source, board.Bottle(2));
    // std::find compares whole lines, so the log message must match exactly.
    EXPECT_NE(std::find(log.begin(), log.end(), "raycast tapclicked"), log.end());
}

TEST_F(ClickRoutingTest, AnOpenMaskOrPageShieldsTheBoard) {
    Start(SimpleLevel());
    // Each shield is closed before the next one opens, so every pass tests one page alone. The
    // name in the failure message tells which page let the click through.
    for (UIPageId shield : {UIPageId::Mask, UIPageId::Start}) {
        UIController::Open(shield);
        Click(BottleAt(0));
        EXPECT_EQ(BottlesManager::sourceBottle, nullptr) << UIPageIdName(shield);
        UIController::Close(shield);
    }
    // The same click with nothing open does select the bottle, which shows that the nulls above
    // came from the shields and not from a missed target.
    Click(BottleAt(0));
    EXPECT_EQ(BottlesManager::sourceBottle, board.Bottle(0));
}

TEST_F(ClickRoutingTest, TheTopmostPageTakesTheClickWhereTwoOverlap) {
    Start(SimpleLevel());
    auto* start = UIController::GetPage<StartPage>(UIPageId::Start);
    auto* consent = UIController::GetPage<ProtocolPage>(UIPageId::Protocal);
    // Both pages are open at once, with consent above start. A press of the start button closes
    // the start page and sends one withdrawal request, so an open page and an empty list prove
    // that the press never arrived.
    UIController::Open(UIPageId::Start);
    UIController::Open(UIPageId::Protocal);

    // The consent page covers the start button: the press goes nowhere.
    Click(CentreOf(start->startBtn));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Start));
    EXPECT_TRUE(platform.withdrawals.empty());

    Click(CentreOf(consent->btnAgree));
    // Agreeing hides the page at once, so the next click on the very same spot reaches the start
    // button.
    EXPECT_FALSE(consent->gameObject()->activeSelf());
    Click(CentreOf(start->startBtn));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Start));
    EXPECT_EQ(platform.withdrawals.size(), 1u);
}

TEST_F(ClickRoutingTest, TheSimulatedAdvertOverlayIsAboveEverythingAndItsBlockerShieldsTheBoard) {
    Start(SimpleLevel());
    auto* dummy = Quorlen::Tools::AdsDummyHandler::Instance();
    dummy->Init(nullptr);
    ASSERT_NE(dummy->adsDummyController, nullptr);
    Quorlen::Tools::AdsDummyController& overlay = *dummy->adsDummyController;

    // The interstitial's own blocker keeps the touch from the board.
    dummy->ShowInterstitial("In_Level");
    Click(BottleAt(0));
    EXPECT_EQ(BottlesManager::sourceBottle, nullptr);
    ASSERT_TRUE(overlay.interstitialObject->activeSelf());
    // As a real advert does, it can be closed only after its wait.
    EXPECT_FALSE(overlay.closeInterstitial->gameObject()->activeSelf());
    testsupport::StepSeconds(Quorlen::Tools::AdsDummyController::kCloseAfterSeconds + 0.1);
    Click(CentreOf(overlay.closeInterstitial));
    EXPECT_FALSE(overlay.interstitialObject->activeSelf());

    int rewards = 0;
    dummy->ShowRewardVideo("level", [&] { ++rewards; });
    UIController::Open(UIPageId::Start);  // a page below does not take the overlay's clicks
    EXPECT_FALSE(overlay.getVideoReward->gameObject()->activeSelf());
    testsupport::StepSeconds(Quorlen::Tools::AdsDummyController::kCloseAfterSeconds + 0.1);
    Click(CentreOf(overlay.getVideoReward));
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(overlay.rewardedVideoObject->activeSelf());
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Start));
    UIController::Close(UIPageId::Start);

    Click(BottleAt(0));
    EXPECT_EQ(BottlesManager::sourceBottle, board.Bottle(0));
}

}  // namespace
