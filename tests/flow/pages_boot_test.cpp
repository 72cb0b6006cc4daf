// The start-up of the real game in-process: the loading scene hands over to the game scene,
// which holds the camera, the board's touch area under every page, the page manager's pages and
// the consent page over them on a first run; the advert overlay sits above it all.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
    void SetUp() override { testsupport::CleanSlate(); }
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
