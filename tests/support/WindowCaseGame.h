#pragma once
// The whole game booted on one of the window shapes and languages of PlayerWindows(): the window
// and the interface language are set before the test boots the game and put back after it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "flow/UIBasePage.h"
#include "flow/UIController.h"
#include "flow/services/Loc.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenBoxes.h"

namespace testsupport {

class WindowCaseGame : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        CleanSlate();
        Loc::SetLanguageOverride(GetParam().language);
        engine::Screen::SetSize(GetParam().w, GetParam().h);
    }
    void TearDown() override {
        Loc::SetLanguageOverride(std::nullopt);
        engine::Screen::SetSize(720, 1280);
    }
    // Opens each page in turn over a level in play, its opening animation run out and the
    // layout up to date, for `check`, and closes it again.
    void OverEachPage(const std::vector<UIPageId>& pages, const std::function<void(UIPageId, UIBasePage*)>& check) {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StartPlaying());
        for (const UIPageId id : pages) {
            SCOPED_TRACE(UIPageIdName(id));
            UIBasePage* page = UIController::Open(id);
            ASSERT_NE(page, nullptr);
            game.StepSeconds(2.2);
            engine::Canvas::UpdateAllLayouts();
            check(id, page);
            UIController::Close(id);
            game.StepSeconds(1.2);
        }
    }
    GameHarness game;
};

}  // namespace testsupport
