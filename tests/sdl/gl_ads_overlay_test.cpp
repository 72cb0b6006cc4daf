// The simulated-advert overlay drawn over the game: banner at either edge, interstitial with its
// darkening touch blocker.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "platform/desktop/AdsDummyCanvas.h"
#include "platform/desktop/AdsDummyController.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine;
using Quorlen::Tools::AdsDummyController;
using Quorlen::Tools::BannerPos;

namespace {

// Draws the advert overlay over a plain white scene and reads single pixels to see where it lands.
// Overlay() builds the camera and the canvas, the tests call the controller it returns, and a
// Frame() has to follow a call before At() can show its effect. Pixel rows count from the bottom,
// so h_ - 3 lies near the top edge and 2 near the bottom edge.
class GLAdsOverlay : public gltest::GLTest {
protected:
    AdsDummyController* Overlay() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color::White();
        GameObject* root = Quorlen::Tools::InstantiateAdsDummyCanvas();
        return root ? root->GetComponent<AdsDummyController>() : nullptr;
    }
    // Each channel may be off by at most 11. The white background fails on blue, 255 against 77.
    static bool IsBanner(gltest::Pixel p) { return std::abs(p.r - 242) < 12 && std::abs(p.g - 204) < 12 && std::abs(p.b - 77) < 12; }
};

TEST_F(GLAdsOverlay, BannerAtTopOrBottomAcrossTheWholeWidth) {
    AdsDummyController* ads = Overlay();
    ASSERT_NE(ads, nullptr);
    Frame();
    EXPECT_FALSE(IsBanner(At(2, h_ - 3)));  // hidden until shown
    ads->ShowBanner(BannerPos::Top);
    Frame();
    EXPECT_TRUE(IsBanner(At(2, h_ - 3)));
    EXPECT_TRUE(IsBanner(At(w_ - 3, h_ - 3)));
    EXPECT_FALSE(IsBanner(At(2, 2)));
    ads->ShowBanner(BannerPos::Bottom);
    Frame();
    EXPECT_TRUE(IsBanner(At(2, 2)));
    EXPECT_FALSE(IsBanner(At(2, h_ - 3)));
    ads->HideBanner();
    Frame();
    EXPECT_FALSE(IsBanner(At(2, 2)));
    EXPECT_EQ(renderer_->glErrors(), 0);
}

TEST_F(GLAdsOverlay, InterstitialDarkensEverythingBehindItsPanel) {
    AdsDummyController* ads = Overlay();
    ASSERT_NE(ads, nullptr);
    ads->ShowInterstitial();
    Frame();
    gltest::Pixel corner = At(2, 2);  // white behind a 60 % black blocker
    // The blocker lets 40 % of the white through: 255 * 0.4 = 102.
    EXPECT_NEAR(corner.r, 102, 6);
    EXPECT_NEAR(corner.g, 102, 6);
    gltest::Pixel panel = At(w_ / 2 - 30, h_ / 2 - 30);
    EXPECT_GT(panel.r, 180);  // the light grey panel sits above the blocker
    ads->CloseInterstitial();
    Frame();
    // Closing has to take the blocker away with the panel, or the corner would stay near 102.
    EXPECT_GT(At(2, 2).r, 250);
}

}  // namespace
