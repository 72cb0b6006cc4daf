// The start-up of the real game in-process: the loading scene hands over to the game scene,
// which holds the camera, the board's touch area under every page, the page manager's pages and
// the consent page over them on a first run; the advert overlay sits above it all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "flow/services/CameraController.h"
#include "app/assembly/GameScenes.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/UIController.h"
#include "flow/pages/UITouchHandler.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"

namespace {

class GameBootTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = testsupport::CleanSlate(); }

    static GameScenes::StartOptions AfterFirstFrame() {
        GameScenes::StartOptions start;
        start.contentAfterFirstFrame = true;
        return start;
    }

    std::string dataDir;
};

TEST_F(GameBootTest, TheLoadingSceneHandsOverToTheGameSceneWithItsPages) {
    std::string error;
    ASSERT_TRUE(GameScenes::RegisterAndLoad("", error)) << error;
    auto& engine = engine::Engine::Get();
    EXPECT_EQ(engine.activeScene()->name(), "Loading");
    testsupport::StepFrames(12);
    ASSERT_EQ(engine.activeScene()->name(), "Game");
    testsupport::StepFrames(2);

    UIController* controller = UIController::Instance();
    ASSERT_NE(controller, nullptr);
    auto* canvas = controller->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The touch area is the lowest element, the pages follow in creation order.
    engine::GameObject* touchArea = controller->transform()->GetChild(0)->gameObject();
    EXPECT_NE(touchArea->GetComponent<UITouchHandler>(), nullptr);
    ASSERT_NE(UIController::GetPage<StartPage>(UIPageId::Start), nullptr);
    EXPECT_GT(UIController::GetPage(UIPageId::Start)->transform()->GetSiblingIndex(), 0);
    // A first run asks for consent over everything but the mask.
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Protocal));
    EXPECT_FALSE(RecordManager::RecordData().PrivacyAgree);

    ASSERT_NE(CameraController::MainCamera(), nullptr);
    EXPECT_EQ(engine::Camera::main(), CameraController::MainCamera());

    engine::GameObject* overlay = engine::GameObject::Find("AdsDummyCanvas");
    ASSERT_NE(overlay, nullptr);
    auto* overlayCanvas = overlay->GetComponent<engine::Canvas>();
    ASSERT_NE(overlayCanvas, nullptr);
    EXPECT_GT(overlayCanvas->sortingOrder, canvas->sortingOrder);
}

// The browser's order: the loading page comes up and draws before the database is read, which
// a database put in place only after that first frame shows; the game comes up as it does above.
TEST_F(GameBootTest, ContentAfterTheFirstFrameIsReadWhileTheLoadingBarFills) {
    const std::string file = dataDir + "/puzzle_database.json";
    std::string error;
    ASSERT_TRUE(GameScenes::RegisterAndLoad(file, error, AfterFirstFrame())) << error;
    auto& engine = engine::Engine::Get();
    EXPECT_EQ(engine.activeScene()->name(), "Loading");
    testsupport::StepFrames(1);
    EXPECT_TRUE(GameScenes::StartFailure().empty());
    std::filesystem::copy_file(engine::Paths::ContentPath() + "/puzzle_database.json", file);
    testsupport::StepFrames(11);
    ASSERT_EQ(engine.activeScene()->name(), "Game");
    testsupport::StepFrames(2);
    EXPECT_TRUE(GameScenes::StartFailure().empty());
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_NE(UIController::GetPage<StartPage>(UIPageId::Start), nullptr);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Protocal));
}

// Content that cannot be read stops the run with the reason start-up gives when it reads first,
// and the game scene is never built.
TEST_F(GameBootTest, ContentAfterTheFirstFrameThatCannotBeReadEndsTheRunWithItsReason) {
    const std::string file = dataDir + "/no_such_database.json";
    std::string reason;
    ASSERT_FALSE(GameScenes::RegisterAndLoad(file, reason));
    ASSERT_NE(reason.find("cannot load " + file), std::string::npos) << reason;

    testsupport::CleanSlate();
    std::string error;
    ASSERT_TRUE(GameScenes::RegisterAndLoad(file, error, AfterFirstFrame())) << error;
    auto& engine = engine::Engine::Get();
    testsupport::StepFrames(1);
    EXPECT_TRUE(GameScenes::StartFailure().empty());
    EXPECT_FALSE(engine.quitRequested());
    testsupport::StepFrames(1);
    EXPECT_EQ(GameScenes::StartFailure(), reason);
    EXPECT_TRUE(engine.quitRequested());
    testsupport::StepFrames(12);
    EXPECT_EQ(CameraController::MainCamera(), nullptr);
    EXPECT_EQ(UIController::GetPage<StartPage>(UIPageId::Start), nullptr);
}

// The window run reads the database on a thread while the window opens: the boot takes that
// read only when it is of the file it is given, and fails on it as it would on its own read.
TEST_F(GameBootTest, ADatabaseReadAheadBootsAsTheBootsOwnReadDoes) {
    const std::string missing = testsupport::CleanSlate() + "/no_database.json";
    std::string direct;
    ASSERT_FALSE(GameScenes::RegisterAndLoad(missing, direct));
    struct Case {
        std::string ahead, given;
        bool boots;
    };
    for (const Case& c : {Case{"", "", true}, Case{missing, missing, false}, Case{missing, "", true}, Case{"", missing, false}}) {
        testsupport::CleanSlate();
        GameScenes::ReadDatabaseAhead(c.ahead);
        std::string error;
        EXPECT_EQ(GameScenes::RegisterAndLoad(c.given, error), c.boots) << c.ahead << " / " << c.given << ": " << error;
        if (c.boots) {
            EXPECT_EQ(engine::Engine::Get().activeScene()->name(), "Loading");
        } else {
            EXPECT_EQ(error, direct);
        }
    }
}

}  // namespace
