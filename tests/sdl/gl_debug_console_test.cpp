// The debug console drawn over the running game by the GUI back end: where it lies, its clicks,
// its drag, its colours, and a picture of each tab (written to $WATERSORT_SHOT_DIR when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "debug/DebuggerWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/ImmediateGui.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/sdl/GuiLayer.h"
#include "engine/sdl/PngWriter.h"
#include "tests/sdl/gl_test_window.h"
#include "tests/support/GameHarness.h"

namespace {

// Boots the game with a real renderer and GUI layer, then drives the debug console with queued
// pointer events and checks its state and its pixels. Input is queued in window pixels and takes
// effect only when the game steps, while the console's rectangle is in GUI units, so positions go
// through Screen() first. The render hook set in SetUp draws the scene, then the GUI over it, and
// fills pixels_ when a capture is asked for.
class GLDebugConsole : public gltest::GLTest {
protected:
    GLDebugConsole() {
        // The constructor runs before SetUp, so the size is in place when the base SetUp runs;
        // Screen() relies on the same height_.
        width_ = 720;
        height_ = 1280;
    }
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(gui_.Open(error)) << error;
        // The hook is set before Boot but returns at once until drawing_ is true, so the boot and
        // the 70 steps after it draw nothing.
        engine::Engine::Get().SetRenderHook([this] {
            if (!drawing_) return;  // the boot needs no pictures, and drawing it is slow
            renderer_->BeginFrame();
            renderer_->DrawScene();
            gui_.Draw();
            // The pixels are read after the GUI is drawn, so that the console is in them, and
            // before the swap, which leaves the back buffer undefined.
            if (capture_) renderer_->ReadPixels(pixels_, w_, h_);
            renderer_->EndFrame();
            window_.Swap();
        });
        ASSERT_TRUE(game_.Boot("", {"loading", true}));
        console_ = game_.Find("DebuggerWindow")->GetComponent<DebuggerWindow>();
        ASSERT_NE(console_, nullptr);
        ASSERT_TRUE(console_->enabled());
        game_.Step(70);  // past the first frame-rate reading
        drawing_ = true;
        game_.Step(1);
    }
    void TearDown() override {
        engine::Engine::ResetForTests();  // the console's pass goes before the GUI does
        gui_.Close();
        GLTest::TearDown();
    }
    // GUI units to window pixels (bottom-left origin).
    engine::Vec2 Screen(float gx, float gy) const {
        float s = engine::ImmediateGui::scale();
        // GUI y grows downwards and window y upwards, hence the flip. At a scale of 2, GUI (10,
        // 20) becomes (20, 1280 - 40) = (20, 1240).
        return {gx * s, static_cast<float>(height_) - gy * s};
    }
    void Shot(const std::string& name) {
        Frame();
        EXPECT_EQ(renderer_->glErrors(), 0);
        // With the variable unset or empty the frame is still drawn and checked for GL errors;
        // only the file is left out.
        const char* dir = std::getenv("WATERSORT_SHOT_DIR");
        if (!dir || !*dir) return;
        std::string error;
        EXPECT_TRUE(engine::sdl::WritePng(std::string(dir) + "/" + name + ".png", pixels_, w_, h_, error)) << error;
    }
    // Pixels in the GUI rectangle (GUI units) that are near the colour.
    int CountNear(float gx, float gy, float gw, float gh, int r, int g, int b) {
        int n = 0;
        // The flip makes the rectangle's lower GUI edge, gy + gh, the smaller window y, so a is
        // the bottom-left corner and z the top-right one.
        engine::Vec2 a = Screen(gx, gy + gh), z = Screen(gx + gw, gy);
        for (int y = static_cast<int>(a.y); y < static_cast<int>(z.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(z.x); ++x) {
                gltest::Pixel p = At(x, y);
                if (std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40) ++n;
            }
        return n;
    }

    engine::sdl::GuiLayer gui_;
    testsupport::GameHarness game_;
    DebuggerWindow* console_ = nullptr;
    bool drawing_ = false;
};

// Moves the pointer off the console, so that no button shows as hovered.
void PointerAway() { engine::Input::QueuePointer(engine::PointerEventType::Move, {700, 20}); }

TEST_F(GLDebugConsole, CollapsedWindowDrawsOverTheGameWhereItLies) {
    Shot("console_collapsed");
    const auto& r = console_->windowRect();
    EXPECT_TRUE(engine::ImmediateGui::Covers(Screen(r.x + 50, r.y + 30)));
    EXPECT_FALSE(engine::ImmediateGui::Covers(Screen(r.x + 150, r.y + 30)));
    // A copy is needed because the next Frame() overwrites pixels_.
    std::vector<std::uint8_t> withConsole = pixels_;
    console_->setEnabled(false);
    Frame();
    EXPECT_NE(pixels_, withConsole);
    console_->setEnabled(true);
}

TEST_F(GLDebugConsole, FrameRateButtonExpandsAndCollapses) {
    const auto& r = console_->windowRect();
    // The 40 units down are the 20 of the title strip, a gap of 5 and half of the 30-unit button.
    engine::Input::QueueClick(Screen(r.x + 50, r.y + 20 + 5 + 15));  // the button under the title strip
    game_.Step(3);
    EXPECT_TRUE(console_->expansion());
    EXPECT_EQ(console_->windowRect().width, 360);
    engine::Input::QueueClick(Screen(r.x + 40, r.y + 20 + 5 + 15));
    game_.Step(3);
    EXPECT_FALSE(console_->expansion());
}

TEST_F(GLDebugConsole, TitleStripDragsTheWindow) {
    const float x0 = console_->windowRect().x, y0 = console_->windowRect().y;
    engine::Vec2 grab = Screen(x0 + 50, y0 + 10);
    // Press, move and release are queued with a step between them, so the console meets them one
    // after another.
    engine::Input::QueuePointer(engine::PointerEventType::Down, grab);
    game_.Step(1);
    engine::Input::QueuePointer(engine::PointerEventType::Move, {grab.x + 40, grab.y - 60});
    game_.Step(1);
    engine::Input::QueuePointer(engine::PointerEventType::Up, {grab.x + 40, grab.y - 60});
    game_.Step(2);
    float s = engine::ImmediateGui::scale();
    EXPECT_NEAR(console_->windowRect().x, x0 + 40 / s, 1.0f);
    // The pointer went 60 pixels down the window, which lowers window y but raises GUI y; at a
    // scale of 2 the window would move by 20 and 30 units.
    EXPECT_NEAR(console_->windowRect().y, y0 + 60 / s, 1.0f);
}

TEST_F(GLDebugConsole, FrameRateTextTurnsYellowOnAWarningAndRedOnAnError) {
    const auto& r = console_->windowRect();
    // Entries logged during the boot could already have coloured the text, so the log is emptied
    // before the first count.
    console_->Clear();
    Frame();
    const float bx = r.x + 10, by = r.y + 25, bw = 80, bh = 30;  // the button
    EXPECT_EQ(CountNear(bx, by, bw, bh, 255, 235, 4), 0);
    engine::Log::Warning("a warning for the console");
    Frame();
    EXPECT_GT(CountNear(bx, by, bw, bh, 255, 235, 4), 10);
    engine::Log::Error("an error for the console");
    Frame();
    Shot("console_collapsed_error");
    // The warning is still in the log here, so no yellow left means that the error's colour wins
    // over it.
    EXPECT_EQ(CountNear(bx, by, bw, bh, 255, 235, 4), 0);
    EXPECT_GT(CountNear(bx, by, bw, bh, 255, 0, 0), 10);
}

TEST_F(GLDebugConsole, EveryTabDrawsWithoutGlErrors) {
    engine::Log::Warning("a warning line");
    engine::Log::Error("an error line");
    console_->SetExpansion(true);
    game_.Step(1);
    // The tab buttons answer clicks: "Instruct" is the second of the first row.
    const auto& r = console_->windowRect();
    // Four buttons share the 340 units, 85 each, so the centre of the second is 1.5 / 4 = 0.375 of
    // the way along, at 127.5.
    engine::Input::QueueClick(Screen(r.x + 10 + 340 * 0.375f, r.y + 25 + 15));
    game_.Step(3);
    EXPECT_EQ(console_->debugType(), DebugType::Instruct);
    PointerAway();
    const std::pair<DebugType, const char*> tabs[] = {
        {DebugType::Instruct, "instruct"}, {DebugType::Console, "console"}, {DebugType::Memory, "memory"},
        {DebugType::System, "system"},     {DebugType::Screen, "screen"},   {DebugType::Quality, "quality"},
        {DebugType::Environment, "environment"}};
    for (auto [tab, name] : tabs) {
        console_->SelectTab(tab);
        if (tab == DebugType::Console) {
            // The newest entry is selected; the lines logged above keep the index from being -1.
            int last = static_cast<int>(console_->logInformations().size()) - 1;
            console_->SelectLog(last);
        }
        game_.Step(1);
        Shot(std::string("console_") + name);
        EXPECT_TRUE(engine::ImmediateGui::Covers(Screen(r.x + 300, r.y + 700))) << name;
    }
}

}  // namespace
