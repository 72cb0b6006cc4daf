// The immediate-mode GUI hook: passes in order, a throwing pass abandoned, and the UI below the
// GUI leaving alone the presses that land on it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/ImmediateGui.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/CleanSlate.h"

using engine::ImmediateGui;

TEST(ImmediateGuiHook, PassesRunInOrderAndAThrowingOneIsAbandoned) {
    testsupport::CleanSlate();
    std::string ran;
    int a = ImmediateGui::AddPass([&] { ran += "a"; });
    ImmediateGui::AddPass([&] {
        ran += "b";
        throw std::runtime_error("broken pass");
    });
    ImmediateGui::AddPass([&] { ran += "c"; });
    ImmediateGui::RunPasses();
    EXPECT_EQ(ran, "abc");
    ImmediateGui::RemovePass(a);
    ImmediateGui::RunPasses();
    EXPECT_EQ(ran, "abcbc");
}

TEST(ImmediateGuiHook, NewGlyphsAloneBumpTheFontRevision) {
    testsupport::CleanSlate();
    int r0 = ImmediateGui::glyphRevision();
    ImmediateGui::AddGlyphs("plain ascii");
    EXPECT_EQ(ImmediateGui::glyphRevision(), r0);
    ImmediateGui::AddGlyphs("显卡：");
    EXPECT_EQ(ImmediateGui::glyphRevision(), r0 + 1);
    ImmediateGui::AddGlyphs("卡显");
    EXPECT_EQ(ImmediateGui::glyphRevision(), r0 + 1);
    EXPECT_EQ(ImmediateGui::glyphText(), "显卡：");
}

TEST(ImmediateGuiHook, PressesOnTheGuiDoNotReachTheUiBelow) {
    testsupport::CleanSlate();
    engine::Canvas* canvas = engine::ui::CreateCanvas("UI");
    engine::Button* button = engine::ui::CreateButton("Button", canvas->gameObject(), nullptr, "", 10);
    engine::ui::Rect(button->gameObject())->StretchToParent();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    testsupport::StepFrames(1);

    int pass = ImmediateGui::AddPass([] {});
    ImmediateGui::SetCoveredRects({{0, 0, 200, 200}});
    engine::Input::QueueClick({100, 100});  // on the GUI
    testsupport::StepFrames(1);
    EXPECT_EQ(clicks, 0);
    engine::Input::QueueClick({400, 600});  // beside it
    testsupport::StepFrames(1);
    EXPECT_EQ(clicks, 1);
    // A press that starts on the GUI stays the GUI's even when it lifts elsewhere.
    engine::Input::QueuePointer(engine::PointerEventType::Down, {100, 100});
    testsupport::StepFrames(1);
    engine::Input::QueuePointer(engine::PointerEventType::Up, {400, 600});
    testsupport::StepFrames(1);
    EXPECT_EQ(clicks, 1);

    ImmediateGui::RemovePass(pass);  // nothing drawn any more: nothing covered
    engine::Input::QueueClick({100, 100});
    testsupport::StepFrames(1);
    EXPECT_EQ(clicks, 2);
}
