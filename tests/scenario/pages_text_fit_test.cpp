// Every page of the running game at the window shapes players have, in both languages: no text
// of a page lies over one of its buttons, even in part (a button's own label and badges aside).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/UIBasePage.h"
#include "flow/UIController.h"
#include "flow/services/Loc.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using testsupport::BoxOf;
using testsupport::ScreenBox;
using testsupport::Within;

std::string PathIn(engine::Transform* t, engine::Transform* root) {
    std::string path;
    for (; t && t != root; t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

class PagesTextFitTest : public ::testing::TestWithParam<testsupport::WindowCase> {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        Loc::SetLanguageOverride(GetParam().language);
        engine::Screen::SetSize(GetParam().w, GetParam().h);
    }
    void TearDown() override {
        Loc::SetLanguageOverride(std::nullopt);
        engine::Screen::SetSize(720, 1280);
    }
    testsupport::GameHarness game;
};

TEST_P(PagesTextFitTest, NoTextOfAPageLiesOverItsButtons) {
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StartPlaying());
    for (const UIPageId id : {UIPageId::Settle, UIPageId::Rate, UIPageId::Info, UIPageId::Shop, UIPageId::Wallet,
                              UIPageId::RedEnvelope, UIPageId::Record, UIPageId::Rule, UIPageId::ExtraBottle,
                              UIPageId::Challenge, UIPageId::ChallengeLevelSettle, UIPageId::ChallengeLevelFailed,
                              UIPageId::ChallengeLevelExit, UIPageId::NormalChallenge, UIPageId::FirstNormalChallenge,
                              UIPageId::NormalChallengeLevelSettle}) {
        SCOPED_TRACE(UIPageIdName(id));
        UIBasePage* page = UIController::Open(id);
        ASSERT_NE(page, nullptr);
        game.StepSeconds(2.2);  // every opening animation has run
        engine::Canvas::UpdateAllLayouts();
        engine::Transform* root = page->transform();
        std::vector<engine::Text*> texts;
        std::vector<engine::Button*> buttons;
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            if (!t->gameObject()->activeSelf()) return;
            if (auto* text = t->gameObject()->GetComponent<engine::Text>(); text && text->enabled() && !text->text.empty())
                texts.push_back(text);
            if (auto* button = t->gameObject()->GetComponent<engine::Button>(); button && button->enabled()) buttons.push_back(button);
            for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
        };
        walk(root);
        for (engine::Text* text : texts)
            for (engine::Button* button : buttons) {
                if (Within(text->transform(), button->transform()) || Within(button->transform(), text->transform())) continue;
                // A full-window button is the page's backdrop, not a control beside the text; a text
                // wholly on a button (a card that is pressed as a whole) is that button's label.
                const ScreenBox b = BoxOf(button->transform()), t = BoxOf(text->transform());
                if (b.Area() > 0.5f * static_cast<float>(GetParam().w * GetParam().h)) continue;
                if (t.Inside(b)) continue;
                EXPECT_FALSE(t.Overlaps(b))
                    << PathIn(text->transform(), root) << " \"" << text->text << "\" (" << t.x0 << "," << t.y0 << ")-(" << t.x1 << "," << t.y1
                    << ") lies over " << PathIn(button->transform(), root) << " (" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
            }
        UIController::Close(id);
        game.StepSeconds(1.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PagesTextFitTest, ::testing::ValuesIn(testsupport::PlayerWindows()),
                         [](const ::testing::TestParamInfo<testsupport::WindowCase>& c) { return testsupport::WindowCaseName(c.param); });

}  // namespace
