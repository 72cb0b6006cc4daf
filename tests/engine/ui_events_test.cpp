// Pointer routing: the topmost raycast target in drawing order gets the click.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

// Counts clicks reaching its object, like the board's touch handler.
class ClickCounter : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    Vec2 last;
    void OnPointerClick(PointerEventData& e) override {
        ++clicks;
        last = e.position;
    }
};

class EventsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = ui::CreateCanvas("UI");
        // Made first, so whatever a test adds to this canvas later lies above it. Its clear colour
        // does not keep it from being hit.
        board_ = ui::CreateImage("TouchArea", canvas_->gameObject(), nullptr, Color::Clear());
        board_->rectTransform()->StretchToParent();
        boardClicks_ = board_->gameObject()->AddComponent<ClickCounter>();
    }
    // The listener keeps the counter's address, so the int must outlive any press of the button. x
    // and y give the centre of a 200 by 100 box.
    Button* MakeButton(const std::string& name, GameObject* parent, float x, float y, int* counter) {
        Image* img = Box(name, parent, x, y, 200, 100);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->targetGraphic = img;
        b->onClick.AddListener([counter] { ++*counter; });
        return b;
    }
    // A full-screen page with an opaque background, as pages are.
    GameObject* Page(const std::string& name) {
        GameObject* page = ui::CreateObject(name, canvas_->gameObject());
        ui::Rect(page)->StretchToParent();
        // It has no click handler, but as a raycast target it still stops taps from reaching what
        // lies below.
        ui::CreateImage("bg", page, nullptr, Color{0, 0, 0, 0.5f})->rectTransform()->StretchToParent();
        return page;
    }
    static void Tap(Vec2 p) {
        // The click is only queued here; the frame that follows delivers it, so callers can check
        // the result right after Tap.
        Input::QueueClick(p);
        testsupport::StepFrames(1);
    }
    Canvas* canvas_ = nullptr;
    Image* board_ = nullptr;
    ClickCounter* boardClicks_ = nullptr;
};

TEST_F(EventsTest, BoardAreaGetsClicksWhereNothingIsAbove) {
    int button = 0;
    MakeButton("b", canvas_->gameObject(), 100, 100, &button);
    // The button covers x 0..200 and y 50..150, so this point has nothing but the board under it.
    Tap({500, 900});
    EXPECT_EQ(boardClicks_->clicks, 1);
    EXPECT_EQ(boardClicks_->last, (Vec2{500, 900}));
    Tap({100, 100});
    EXPECT_EQ(button, 1);
    EXPECT_EQ(boardClicks_->clicks, 1);
}

TEST_F(EventsTest, LaterSiblingIsOnTopAndAPageBlocksTheBoard) {
    int lower = 0, upper = 0;
    GameObject* settle = Page("Settle");
    MakeButton("claim", settle, 360, 640, &lower);
    GameObject* wallet = Page("Wallet");
    MakeButton("withdraw", wallet, 360, 640, &upper);
    // Both buttons sit at the same spot; Wallet was created after Settle, so its button is on top.
    Tap({360, 640});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Tap({50, 50});  // the wallet's background: swallowed, not the board's
    EXPECT_EQ(boardClicks_->clicks, 0);
    wallet->SetActive(false);
    // An inactive page drops out of hit testing, so the same point now reaches the button below.
    Tap({360, 640});
    EXPECT_EQ(lower, 1);
    settle->SetActive(false);
    Tap({50, 50});
    EXPECT_EQ(boardClicks_->clicks, 1);
}

TEST_F(EventsTest, HigherCanvasSortingOrderWinsOverHierarchy) {
    int game = 0, overlay = 0;
    MakeButton("gameButton", canvas_->gameObject(), 360, 640, &game);
    Canvas* ads = ui::CreateCanvas("AdsDummyCanvas", 100);
    MakeButton("closeAd", ads->gameObject(), 360, 640, &overlay);
    // Created first, drawn last: sorting order, not creation order, decides.
    Canvas* low = ui::CreateCanvas("Low", -5);
    int under = 0;
    MakeButton("under", low->gameObject(), 360, 640, &under);
    // Three buttons on three canvases share this point, and a single tap must reach just the one
    // with order 100.
    Tap({360, 640});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(game + under, 0);
}

TEST_F(EventsTest, CanvasGroupThatDoesNotBlockLetsClicksThrough) {
    int below = 0, faded = 0;
    MakeButton("below", canvas_->gameObject(), 360, 640, &below);
    GameObject* page = Page("Fading");
    MakeButton("faded", page, 360, 640, &faded);
    auto* group = page->AddComponent<CanvasGroup>();
    // Set on the page, this covers its background as well as its button, so the tap falls through
    // both.
    group->blocksRaycasts = false;
    Tap({360, 640});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(faded, 0);
    group->blocksRaycasts = true;
    group->interactable = false;
    // The group still takes the hit, so the tap is lost rather than passed on, and below stays at
    // 1.
    Tap({360, 640});  // blocks, but the button does not react
    EXPECT_EQ(below, 1);
    EXPECT_EQ(faded, 0);
}

TEST_F(EventsTest, TargetsThatDoNotRaycastAndDisabledGraphicsAreSkipped) {
    int below = 0;
    MakeButton("below", canvas_->gameObject(), 360, 640, &below);
    // Larger than the button and added after it, so it would take the tap if it were a raycast
    // target. The same holds for the disabled image below.
    Image* label = Box("label", canvas_->gameObject(), 360, 640, 300, 300);
    label->raycastTarget = false;
    Image* off = Box("off", canvas_->gameObject(), 360, 640, 300, 300);
    off->setEnabled(false);
    Tap({360, 640});
    EXPECT_EQ(below, 1);
}

TEST_F(EventsTest, RectMask2DClipsHitsOutsideTheViewport) {
    GameObject* view = ui::CreateObject("viewport", canvas_->gameObject());
    ui::Rect(view)->Place({0, 0}, {0.5f, 0.5f}, {360, 640}, {300, 100});
    view->AddComponent<RectMask2D>();
    int item = 0;
    Button* row = MakeButton("row", view, 0, 0, &item);
    // Replaces the placement from MakeButton with one relative to the viewport's centre: 640 + 60
    // = 700, so only the lowest 40 of the row's 100 units lie inside the viewport.
    ui::Rect(row->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {200, 100});
    // The row spans y 650..750 in canvas units; the viewport ends at 690.
    Tap({360, 670});
    EXPECT_EQ(item, 1);
    // Inside the row but outside the mask, so the hit passes to the board, which counts its first
    // click.
    Tap({360, 730});
    EXPECT_EQ(item, 1);
    EXPECT_EQ(boardClicks_->clicks, 1);
}

TEST_F(EventsTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
    int a = 0, b = 0;
    MakeButton("a", canvas_->gameObject(), 100, 100, &a);
    MakeButton("b", canvas_->gameObject(), 400, 100, &b);
    Input::QueuePointer(PointerEventType::Down, {100, 100});
    Input::QueuePointer(PointerEventType::Move, {400, 100});
    Input::QueuePointer(PointerEventType::Up, {400, 100});
    // All three events are handled in order within one frame. The press belongs to a and the
    // release to b, so neither gets a click.
    testsupport::StepFrames(1);
    EXPECT_EQ(a + b, 0);
    // Across frames works too.
    Input::QueuePointer(PointerEventType::Down, {400, 100});
    testsupport::StepFrames(2);
    // A few pixels from the press but still on b; the handler has to match, not the exact
    // position.
    Input::QueuePointer(PointerEventType::Up, {405, 102});
    testsupport::StepFrames(1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventsTest, ObjectDestroyedWhilePressedIsForgotten) {
    int a = 0;
    Button* button = MakeButton("a", canvas_->gameObject(), 100, 100, &a);
    Input::QueuePointer(PointerEventType::Down, {100, 100});
    testsupport::StepFrames(1);
    GameObject::Destroy(button->gameObject());
    // Gives the destruction a frame to take effect while the pointer is still down, so the release
    // comes when the button no longer exists.
    testsupport::StepFrames(1);
    Input::QueuePointer(PointerEventType::Up, {100, 100});
    testsupport::StepFrames(1);  // must not touch the freed button
    EXPECT_EQ(a, 0);
    EXPECT_EQ(boardClicks_->clicks, 0);  // the press began on the button, not the board
}

TEST_F(EventsTest, RaycastAllListsTopmostFirst) {
    Image* low = Box("low", canvas_->gameObject(), 360, 640, 100, 100);
    Image* high = Box("high", canvas_->gameObject(), 360, 640, 100, 100);
    auto hits = EventSystem::RaycastAll({360, 640});
    // Two boxes plus the full-screen board. This is an ASSERT because the lines below index into
    // hits.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], high);
    EXPECT_EQ(hits[1], low);
    EXPECT_EQ(hits[2], board_);
    // Both boxes span x 310..410 and y 590..690, so this corner leaves just the board.
    EXPECT_EQ(EventSystem::RaycastTopmost({5, 5}), board_);
}

// A held button gives way under the finger and comes back on release, a locked one too (with no
// click); what another animation set on its scale meanwhile stays set.
TEST_F(EventsTest, AHeldButtonGivesWayAndComesBackLockedOrNot) {
    struct Case {
        bool interactable;
        bool rescaledWhileHeld;
        int clicks;
    };
    for (const Case c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 1}}) {
        SCOPED_TRACE(std::string(c.interactable ? "open" : "locked") + (c.rescaledWhileHeld ? ", rescaled" : ""));
        int clicks = 0;
        Button* button = MakeButton("b", canvas_->gameObject(), 100, 100, &clicks);
        button->setInteractable(c.interactable);
        button->transform()->setLocalScale({2, 2, 1});
        Input::QueuePointer(PointerEventType::Down, {100, 100});
        testsupport::StepSeconds(0.2);
        EXPECT_NEAR(button->transform()->localScale().x, 2 * Button::kPressedScale, 1e-4f) << "no answer to the touch";
        EXPECT_NEAR(button->transform()->localScale().y, 2 * Button::kPressedScale, 1e-4f);
        if (c.rescaledWhileHeld) button->transform()->setLocalScale({3, 3, 1});
        Input::QueuePointer(PointerEventType::Up, {100, 100});
        testsupport::StepSeconds(0.2);
        const float rest = c.rescaledWhileHeld ? 3.0f : 2.0f;
        EXPECT_NEAR(button->transform()->localScale().x, rest, 1e-4f) << "not back at its own size";
        EXPECT_FLOAT_EQ(button->pressScale(), 1.0f);
        EXPECT_EQ(clicks, c.clicks);
        GameObject::Destroy(button->gameObject());
        testsupport::StepFrames(1);
    }
}

}  // namespace
