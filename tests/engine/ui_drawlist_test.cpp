// What graphics inherit from above them, and the input queue the event system reads.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

// Checks what BuildUIDrawList collects from the canvases: the alpha, grey and interactable state a
// graphic inherits from its ancestors, and the drawing order across canvases. The tests set up a
// small hierarchy, build the list once and look items up by graphic through ItemOf. The InputQueue
// test stands apart, following key and pointer state across frames without a canvas.
class DrawListTest : public uitest::UiTest {};

// Returns a reference into the list, so the caller must keep the list alive while using the item.
const UIDrawItem& ItemOf(const std::vector<UIDrawItem>& list, const Graphic* g) {
    for (auto& i : list)
        if (i.graphic == g) return i;
    // Static so that the reference stays valid after returning. A missing graphic records a
    // failure but lets the calling test run on.
    static UIDrawItem none;
    ADD_FAILURE() << "graphic not listed";
    return none;
}

TEST_F(DrawListTest, GroupsMultiplyAlphaGreyTakesTheStrongestAndIgnoreParentResets) {
    Canvas* canvas = ui::CreateCanvas("c");
    GameObject* page = ui::CreateObject("page", canvas->gameObject());
    auto* g1 = page->AddComponent<CanvasGroup>();
    g1->alpha = 0.5f;
    g1->interactable = false;
    GameObject* inner = ui::CreateObject("inner", page);
    auto* g2 = inner->AddComponent<CanvasGroup>();
    g2->alpha = 0.5f;
    // The nearer factor is the weaker one, which tells the rules apart: the strongest gives 0.8,
    // the nearest would give 0.3 and a product 0.24.
    inner->AddComponent<UIGrey>()->factor = 0.3f;
    page->AddComponent<UIGrey>()->factor = 0.8f;
    Image* deep = Box("deep", inner, 0, 0, 10, 10);
    GameObject* free = ui::CreateObject("free", page);
    auto* g3 = free->AddComponent<CanvasGroup>();
    g3->ignoreParentGroups = true;
    Image* freeImg = Box("freeImg", free, 0, 0, 10, 10);
    Text* label = ui::CreateText("label", inner, "hi", 20);

    auto list = BuildUIDrawList();
    const UIDrawItem& d = ItemOf(list, deep);
    // Both groups apply: 0.5 * 0.5 = 0.25. Interactable is false because page's group forbids it,
    // though inner's own group does not.
    EXPECT_FLOAT_EQ(d.alpha, 0.25f);
    EXPECT_FALSE(d.interactable);
    EXPECT_FLOAT_EQ(d.grey, 0.8f);
    const UIDrawItem& f = ItemOf(list, freeImg);
    // The group on free cuts off page's group, so neither its 0.5 alpha nor its interactable =
    // false gets through.
    EXPECT_FLOAT_EQ(f.alpha, 1);
    EXPECT_TRUE(f.interactable);
    EXPECT_FLOAT_EQ(ItemOf(list, label).alpha, 0.25f);
    EXPECT_FALSE(GroupsAllowInteraction(deep->gameObject()));
    EXPECT_TRUE(GroupsAllowInteraction(freeImg->gameObject()));
}

TEST_F(DrawListTest, OverridingNestedCanvasDrawsAsItsOwnLayer) {
    Canvas* main = ui::CreateCanvas("main", 0);
    Image* a = Box("a", main->gameObject(), 0, 0, 10, 10);
    GameObject* popup = ui::CreateObject("popup", main->gameObject());
    auto* nested = popup->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    // Created between a and b; without a layer of its own it would be drawn between them.
    Image* inPopup = Box("inPopup", popup, 0, 0, 10, 10);
    Image* b = Box("b", main->gameObject(), 0, 0, 10, 10);
    Canvas* mid = ui::CreateCanvas("mid", 5);
    Image* m = Box("m", mid->gameObject(), 0, 0, 10, 10);
    auto list = BuildUIDrawList();
    std::vector<Graphic*> order;
    for (auto& i : list) order.push_back(i.graphic);
    // Canvases go by sorting order 0, 5, 10, and within main the graphics keep sibling order.
    EXPECT_EQ(order, (std::vector<Graphic*>{a, b, m, inPopup}));
    EXPECT_EQ(ItemOf(list, inPopup).canvas, nested);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), main->scaleFactor());
}

TEST(InputQueue, EventsQueuedBetweenFramesBelongToTheNextFrameOnly) {
    testsupport::CleanSlate();
    // Input is reached through static calls, so keys or events left by another test have to be
    // cleared first.
    Input::ResetForTests();
    testsupport::StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    Input::QueueKeyDown(Key::Escape);
    Input::QueueClick({10, 20});
    testsupport::StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    // QueueClick counts as two events, a Down and an Up, both seen in the same frame.
    EXPECT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{10, 20}));
    testsupport::StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));  // still held
    EXPECT_TRUE(Input::PointerEvents().empty());
    // A held key stays down across frames until this release, which shows as GetKeyUp in the next
    // frame.
    Input::QueueKeyUp(Key::Escape);
    testsupport::StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

}  // namespace
