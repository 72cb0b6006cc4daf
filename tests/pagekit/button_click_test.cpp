// The two-look button the pages switch and press.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "pagekit/ButtonClick.h"
#include "tests/support/CleanSlate.h"

namespace {

class ButtonClickTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
};

TEST_F(ButtonClickTest, ForbidAndActiveSwitchTheButtonAndItsTwoLooks) {
    engine::GameObject* root = engine::ui::CreateObject("Canvas", nullptr);
    engine::Button* button = engine::ui::CreateButton("Claim", root, nullptr, "");
    engine::GameObject* active = engine::ui::CreateObject("Active", button->gameObject());
    engine::GameObject* forbid = engine::ui::CreateObject("Forbid", button->gameObject());
    int presses = 0;
    button->onClick.AddListener([&] { ++presses; });
    auto* look = button->gameObject()->AddComponent<ButtonClick>();
    ASSERT_EQ(look->_thisBtn, button);
    ASSERT_EQ(look->_activeState, active);
    ASSERT_EQ(look->_forbidState, forbid);

    look->BtnForbid();
    EXPECT_FALSE(active->activeSelf());
    EXPECT_TRUE(forbid->activeSelf());
    EXPECT_FALSE(button->Press());

    look->BtnActive();
    EXPECT_TRUE(active->activeSelf());
    EXPECT_FALSE(forbid->activeSelf());
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonClickTest, WithOneChildThereAreNoLooksAndOnlyTheButtonSwitches) {
    engine::GameObject* root = engine::ui::CreateObject("Canvas", nullptr);
    engine::Button* button = engine::ui::CreateButton("Next", root, nullptr, "Next");
    auto* look = button->gameObject()->AddComponent<ButtonClick>();
    EXPECT_EQ(look->_activeState, nullptr);
    EXPECT_EQ(look->_forbidState, nullptr);
    look->BtnForbid();
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(button->transform()->GetChild(0)->gameObject()->activeSelf());
    look->BtnActive();
    EXPECT_TRUE(button->Press());
}

TEST_F(ButtonClickTest, TheClickAnimationSquashesTheButtonAndRestoresIt) {
    engine::GameObject* root = engine::ui::CreateObject("Canvas", nullptr);
    engine::Button* button = engine::ui::CreateButton("Next", root, nullptr, "");
    auto* look = button->gameObject()->AddComponent<ButtonClick>();
    look->BtnClick();
    testsupport::StepFrames(5);
    EXPECT_LT(button->transform()->localScale().x, 1.0f);
    testsupport::StepFrames(30);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

}  // namespace
