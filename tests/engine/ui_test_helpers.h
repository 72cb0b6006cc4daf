#pragma once
// Shared set-up of the render and UI suites: a clean engine, the portrait reference screen, and
// small builders for UI trees.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/CleanSlate.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        engine::Input::ResetForTests();
        engine::Sprites::ResetForTests();
        engine::Screen::SetSize(720, 1280);
    }
    void TearDown() override { engine::Screen::SetSize(720, 1280); }

    // A plain image of size w x h placed with its centre at (x, y) canvas units from the
    // bottom-left of its parent.
    static engine::Image* Box(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h) {
        engine::Image* img = engine::ui::CreateImage(name, parent, nullptr);
        img->rectTransform()->Place({0, 0}, {0.5f, 0.5f}, {x, y}, {w, h});
        return img;
    }
};

}  // namespace uitest
