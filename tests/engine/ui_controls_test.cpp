// Buttons' listeners, interactable gating, sliders, toggles and the scroll view.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Event.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

// Exercises listener lists and interactive widgets, both through direct calls and through queued
// pointer input. The UiEvent tests use a bare Event with no canvas, while the ControlsTest ones
// build widgets under a canvas that SetUp creates for each test. Queued input takes effect when
// testsupport::StepFrames runs a frame, so pointer results are checked after a step, whereas
// setter results are mostly checked at once. Page just counts calls, which shows which object and
// which method an Invoke reached.
struct Page {
    int closes = 0, opens = 0;
    void OnClose() { ++closes; }
    void OnOpen() { ++opens; }
};

TEST(UiEvent, MemberListenersAreRemovedByObjectAndMethod) {
    testsupport::CleanSlate();
    Event<> click;
    Page a, b;
    click.AddListener(&a, &Page::OnClose);
    click.AddListener(&a, &Page::OnOpen);
    click.AddListener(&b, &Page::OnClose);
    click.Invoke();
    EXPECT_EQ(a.closes + a.opens + b.closes, 3);
    // Object and method must both match: a's OnOpen and b's OnClose stay registered, so the second
    // Invoke brings them to 2 while a.closes stays at 1.
    click.RemoveListener(&a, &Page::OnClose);
    click.Invoke();
    EXPECT_EQ(a.closes, 1);
    EXPECT_EQ(a.opens, 2);
    EXPECT_EQ(b.closes, 2);
    click.RemoveListener(&a, &Page::OnClose);  // not there any more: nothing happens
    EXPECT_EQ(click.listenerCount(), 2);
    click.RemoveAllListeners();
    click.Invoke();
    EXPECT_EQ(b.closes, 2);
}

TEST(UiEvent, PlainListenersByIdOrOwnerAndChangesDuringInvoke) {
    testsupport::CleanSlate();
    Event<int> changed;
    int sum = 0, owner = 0;
    ListenerId id = changed.AddListener([&](int v) { sum += v; });
    // The address of owner serves purely as a removal key; its value is not read.
    // RemoveListener(&owner) below drops this listener without needing an id.
    changed.AddListener(&owner, [&](int v) { sum += 100 * v; });
    // Declared before the lambda and captured by reference, because the id is known only once
    // AddListener has returned. The lambda reads it later, during Invoke.
    ListenerId selfRemoving = 0;
    selfRemoving = changed.AddListener([&](int) { changed.RemoveListener(selfRemoving); });
    // Adds 1 and 100 * 1, giving 101. The third listener removes itself during this run, which
    // must neither skip the others nor upset the loop, and leaves two registered.
    changed.Invoke(1);
    EXPECT_EQ(sum, 101);
    EXPECT_EQ(changed.listenerCount(), 2);
    // With the owner's listener gone, only the plain one adds its 1: 101 + 1 = 102.
    changed.RemoveListener(&owner);
    changed.Invoke(1);
    EXPECT_EQ(sum, 102);
    changed.RemoveListener(id);
    changed.Invoke(1);
    EXPECT_EQ(sum, 102);
    // A listener removed by an earlier one in the same run is not called.
    int late = 0;
    ListenerId second = 0;
    // Registered before its victim so that it runs first. It captures second by reference, so it
    // sees the id assigned on the next line rather than the initial 0.
    changed.AddListener([&](int) { changed.RemoveListener(second); });
    second = changed.AddListener([&](int) { ++late; });
    changed.Invoke(0);
    EXPECT_EQ(late, 0);
}

TEST(UiEvent, AThrowingListenerDoesNotStopTheOthers) {
    testsupport::CleanSlate();
    Event<> e;
    int after = 0;
    e.AddListener([] { throw std::runtime_error("boom"); });
    e.AddListener([&] { ++after; });
    // Invoke has to contain the exception itself: if it escaped, the test would end here and the
    // check on after would not run.
    e.Invoke();
    EXPECT_EQ(after, 1);
}

class ControlsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = ui::CreateCanvas("UI");
    }
    Canvas* canvas_ = nullptr;
};

TEST_F(ControlsTest, ButtonHonoursInteractableGroupsAndActivity) {
    // Box takes a centre and a size, so this one spans x 260..460 and y 600..680, and the pointer
    // events at (360, 640) land on it.
    Image* img = Box("b", canvas_->gameObject(), 360, 640, 200, 80);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    int n = 0;
    b->onClick.AddListener([&] { ++n; });
    // Press runs onClick without any pointer event and reports whether the button accepted it.
    // This is the first of the two counted clicks.
    EXPECT_TRUE(b->Press());
    b->setInteractable(false);
    EXPECT_FALSE(b->Press());
    // setInteractable changes the tint at once; no frame is stepped in between.
    EXPECT_EQ(img->tint, b->disabledColor);
    b->setInteractable(true);
    auto* group = canvas_->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    // The button itself is interactable again, but the group above it is not, so this click must
    // not reach onClick.
    Input::QueueClick({360, 640});
    testsupport::StepFrames(1);
    EXPECT_EQ(img->tint, b->disabledColor);  // the look follows the group
    group->interactable = true;
    img->gameObject()->SetActive(false);
    EXPECT_FALSE(b->Press());
    img->gameObject()->SetActive(true);
    // Down and Up go into separate frames so that the pressed tint can be seen between them.
    Input::QueuePointer(PointerEventType::Down, {360, 640});
    testsupport::StepFrames(1);
    EXPECT_EQ(img->tint, b->pressedColor);
    Input::QueuePointer(PointerEventType::Up, {360, 640});
    testsupport::StepFrames(1);
    EXPECT_EQ(img->tint, b->normalColor);
    // One from the first Press and one from the Down/Up pair. The two refused Press calls and the
    // click under the disabled group add nothing.
    EXPECT_EQ(n, 2);
}

TEST_F(ControlsTest, SliderClampsRoundsNotifiesAndMovesItsFill) {
    Image* back = Box("bar", canvas_->gameObject(), 360, 640, 400, 40);
    auto* s = back->gameObject()->AddComponent<Slider>();
    GameObject* area = ui::CreateObject("area", back->gameObject());
    // The area takes the bar's full width of 400, which makes the fill's width the value's share
    // of it: 0.25 * 400 = 100.
    ui::Rect(area)->StretchToParent();
    Image* fill = ui::CreateImage("fill", area, nullptr);
    fill->rectTransform()->StretchToParent();
    s->fillRect = fill->rectTransform();
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->setValue(0.25f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->rect().width, 100);
    // Beyond the current maximum of 1, so it is clamped before listeners hear of it: seen receives
    // 1, not 3.
    s->setValue(3);
    EXPECT_FLOAT_EQ(s->value(), 1);
    s->setValue(1);  // unchanged: no notice
    // Changes the value but leaves seen alone, so the list still holds just 0.25 and 1.
    s->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
    s->maxValue = 10;
    s->wholeNumbers = true;
    // Rounded to 5 because of wholeNumbers; on the range up to 10 that normalizes to 5 / 10 = 0.5.
    s->setValue(4.6f);
    EXPECT_FLOAT_EQ(s->value(), 5);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
    // Dragging on it sets the value from the pointer: 3/4 of the way along.
    Input::QueuePointer(PointerEventType::Down, {160 + 300, 640});
    Input::QueuePointer(PointerEventType::Up, {160 + 300, 640});
    testsupport::StepFrames(1);
    // The bar starts at x 160 and is 400 wide, so 300 / 400 * 10 = 7.5, which whole numbers round
    // to 8.
    EXPECT_FLOAT_EQ(s->value(), 8);
    // A filled fill image shows the value through its fill amount.
    fill->type = ImageType::Filled;
    s->setValue(2);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.2f);
}

TEST_F(ControlsTest, ToggleFlipsShowsItsGraphicAndGroupsKeepOneOn) {
    auto makeToggle = [&](const std::string& name, float x) {
        Image* bg = Box(name, canvas_->gameObject(), x, 100, 80, 80);
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        t->graphic = ui::CreateImage("check", bg->gameObject(), nullptr);
        return t;
    };
    Toggle* a = makeToggle("a", 100);
    Toggle* b = makeToggle("b", 300);
    std::vector<bool> aSeen;
    a->onValueChanged.AddListener([&](bool on) { aSeen.push_back(on); });
    // A toggle starts off, so after this frame its check image must be disabled.
    testsupport::StepFrames(1);
    EXPECT_FALSE(a->graphic->enabled());
    Input::QueueClick({100, 100});
    testsupport::StepFrames(1);
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(a->graphic->enabled());
    auto* group = canvas_->gameObject()->AddComponent<ToggleGroup>();
    // At this point a is on and b is off, so both can join without the group having to switch
    // either one.
    a->setGroup(group);
    b->setGroup(group);
    // Turning b on makes the group turn a off within the same call, graphic included.
    b->setIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(a->graphic->enabled());
    b->setIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    b->setIsOn(false);
    EXPECT_FALSE(b->isOn());
    // Only a's own changes are recorded: true from the click, then false when b took over. Joining
    // the group sent no notice.
    EXPECT_EQ(aSeen, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, ScrollViewClampsAndScrollsByDragAndWheel) {
    GameObject* view = ui::CreateObject("scroll", canvas_->gameObject());
    ui::Rect(view)->Place({0, 0}, {0.5f, 0.5f}, {360, 640}, {400, 300});
    view->AddComponent<RectMask2D>();
    // The content has no graphic of its own, so this invisible image is what the pointer hits.
    // Without it the drag and wheel events would find no target in the view.
    ui::CreateImage("hit", view, nullptr, Color::Clear())->rectTransform()->StretchToParent();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = ui::CreateObject("content", view);
    RectTransform* c = ui::Rect(content);
    // Anchors and pivot both sit on the top edge, so y = 0 aligns the content's top with the
    // view's. A larger y moves the content up and reveals what lies below. With equal vertical
    // anchors, the size delta of 1000 is the height itself.
    c->setAnchors({0, 1}, {1, 1});
    c->setPivot({0.5f, 1});
    c->setSizeDelta({0, 1000});
    c->setAnchoredPosition({0, 0});
    scroll->content = c;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->MoveContent(-50);  // would open a gap at the top
    EXPECT_NEAR(c->anchoredPosition().y, 0, 1e-3);
    scroll->MoveContent(300);
    EXPECT_NEAR(c->anchoredPosition().y, 300, 1e-3);
    scroll->MoveContent(10000);  // clamped at the bottom: 1000 - 300
    EXPECT_NEAR(c->anchoredPosition().y, 700, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // Position 1 is the top and 0 the bottom, so 0.5 is half of the 700 scrollable units: y = 350.
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(c->anchoredPosition().y, 350, 1e-3);

    // Drag up by 100 pixels over frames: the content follows the finger.
    Input::QueuePointer(PointerEventType::Down, {360, 600});
    testsupport::StepFrames(1);
    for (int i = 1; i <= 5; ++i) {
        // Five moves of 20 add up to 100, taking y from 350 to 450.
        Input::QueuePointer(PointerEventType::Move, {360, 600.0f + 20.0f * static_cast<float>(i)});
        testsupport::StepFrames(1);
    }
    EXPECT_NEAR(c->anchoredPosition().y, 450, 1e-2);
    // Released where the last move ended, so the release itself adds no distance; the later
    // movement comes from the velocity.
    Input::QueuePointer(PointerEventType::Up, {360, 700});
    testsupport::StepFrames(1);
    EXPECT_GT(scroll->velocity(), 0);  // thrown upwards
    float afterRelease = c->anchoredPosition().y;
    testsupport::StepFrames(30);
    EXPECT_GT(c->anchoredPosition().y, afterRelease);
    EXPECT_LE(c->anchoredPosition().y, 700 + 1e-3);
    // Long enough for the glide to end. The velocity must be zero before the position is set
    // again, or leftover motion would disturb the wheel check.
    testsupport::StepFrames(600);
    EXPECT_FLOAT_EQ(scroll->velocity(), 0);

    scroll->setVerticalNormalizedPosition(0.5f);
    Input::QueuePointer(PointerEventType::Wheel, {360, 640}, 1);  // wheel up: towards the top
    testsupport::StepFrames(1);
    EXPECT_NEAR(c->anchoredPosition().y, 350 - scroll->scrollSensitivity, 1e-2);
}

}  // namespace
