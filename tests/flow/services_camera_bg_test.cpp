// The main camera's singleton and the background picture.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/BgController.h"
#include "flow/services/CameraController.h"
#include "flow/GameController.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"

namespace {
// One entry for each case ChangeSprite has to tell apart: a Simple picture, a Sliced picture, and
// "plain", whose empty sprite name gives no picture although its draw mode still counts.
std::shared_ptr<WaterPuzzle::PuzzleDatabase> Backgrounds() {
    auto db = std::make_shared<WaterPuzzle::PuzzleDatabase>();
    db->BackGrounds = {BgData{"sea", "sea_bg", "", SpriteDrawMode::Simple},
                       BgData{"brick", "brick_bg", "", SpriteDrawMode::Sliced},
                       BgData{"plain", "", "", SpriteDrawMode::Sliced}};
    return db;
}
// The pixel buffer is width times height times four RGBA bytes, 2 * 2 * 4 = 16, so a new size
// needs a new count too. The tests compare the returned pointers by address to tell which picture
// is shown.
const engine::Sprite* MakeSprite(const std::string& name) {
    engine::ImageData pixels;
    pixels.width = 2;
    pixels.height = 2;
    pixels.rgba.assign(16, 255);
    return engine::Sprites::Create(name, std::move(pixels));
}
}  // namespace

class ServicesCameraBgTest : public ::testing::Test {
protected:
    // The sprites are registered with ".png" while the database entries say "sea_bg" and
    // "brick_bg", so the tests also depend on the lookup bridging that difference.
    void SetUp() override {
        testsupport::CleanSlate();
        GameController::setLevelDatabase(Backgrounds());
        sea = MakeSprite("sea_bg.png");
        brick = MakeSprite("brick_bg.png");
    }
    const engine::Sprite* sea = nullptr;
    const engine::Sprite* brick = nullptr;
};

TEST_F(ServicesCameraBgTest, MainCameraIsTheCameraOfTheControllersObject) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    go->AddComponent<CameraController>();
    EXPECT_EQ(CameraController::MainCamera(), camera);
    EXPECT_EQ(CameraController::Instance()->gameObject(), go);
}

TEST_F(ServicesCameraBgTest, ACameraControllerMadeOnDemandBringsItsCamera) {
    // No object is created beforehand, so this call alone has to produce the controller, its game
    // object and the camera on it.
    CameraController::Instance();
    ASSERT_NE(CameraController::MainCamera(), nullptr);
    EXPECT_EQ(CameraController::MainCamera()->gameObject(), CameraController::Instance()->gameObject());
}

TEST_F(ServicesCameraBgTest, FirstFrameShowsTheRecordsBackground) {
    // The choice is stored before the BgController exists and the check waits for one stepped
    // frame, so the saved name must reach the picture without a call to ChangeSprite.
    RecordManager::RecordData().SetSelectedBgName("brick");
    BgController* bg = BgController::Instance();
    testsupport::StepFrames(1);
    EXPECT_EQ(bg->image->sprite, brick);
    EXPECT_EQ(bg->image->drawMode, engine::SpriteDrawMode::Sliced);
}

TEST_F(ServicesCameraBgTest, ChangeSpriteRules) {
    BgController* bg = BgController::Instance();
    bg->ChangeSprite("sea");
    EXPECT_EQ(bg->image->sprite, sea);
    EXPECT_EQ(bg->image->drawMode, engine::SpriteDrawMode::Tiled) << "a simple background is drawn tiled";

    // The steps build on each other: the sea picture and the Tiled mode left by the call above are
    // the values that must survive this one.
    bg->ChangeSprite("nowhere");
    EXPECT_EQ(bg->image->sprite, sea) << "an unknown name changes nothing";
    EXPECT_EQ(bg->image->drawMode, engine::SpriteDrawMode::Tiled);

    // The mode is still Tiled here, so finding Sliced afterwards proves that mode and picture are
    // set independently of each other.
    bg->ChangeSprite("plain");
    EXPECT_EQ(bg->image->sprite, sea) << "no sprite: the picture stays";
    EXPECT_EQ(bg->image->drawMode, engine::SpriteDrawMode::Sliced) << "but the mode follows";
}
