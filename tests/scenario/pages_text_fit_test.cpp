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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/UIBasePage.h"
#include "flow/UIController.h"
#include "flow/services/Loc.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const {
        constexpr float e = 0.5f;  // more than rounding: shared edges do not count
        return x0 + e < o.x1 && o.x0 + e < x1 && y0 + e < o.y1 && o.y0 + e < y1;
    }
};

Box ScreenBox(engine::Transform* t) {
    const auto c = engine::AsRect(t)->GetWorldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

bool Within(engine::Transform* t, engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

std::string PathIn(engine::Transform* t, engine::Transform* root) {
    std::string path;
    for (; t && t != root; t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

struct Case {
    int w, h;
    const char* language;
};

class PagesTextFitTest : public ::testing::TestWithParam<Case> {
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
                const Box b = ScreenBox(button->transform()), t = ScreenBox(text->transform());
                if ((b.x1 - b.x0) * (b.y1 - b.y0) > 0.5f * static_cast<float>(GetParam().w * GetParam().h)) continue;
                if (t.x0 >= b.x0 - 0.5f && t.x1 <= b.x1 + 0.5f && t.y0 >= b.y0 - 0.5f && t.y1 <= b.y1 + 0.5f) continue;
                EXPECT_FALSE(t.Overlaps(b))
                    << PathIn(text->transform(), root) << " \"" << text->text << "\" (" << t.x0 << "," << t.y0 << ")-(" << t.x1 << "," << t.y1
                    << ") lies over " << PathIn(button->transform(), root) << " (" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
            }
        UIController::Close(id);
        game.StepSeconds(1.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PagesTextFitTest,
                         ::testing::Values(Case{720, 1280, "en"}, Case{720, 1280, "zh"}, Case{1080, 2520, "en"},
                                           Case{1080, 2520, "zh"}, Case{1200, 1600, "en"}, Case{1200, 1600, "zh"},
                                           Case{1280, 720, "en"}, Case{1280, 720, "zh"}, Case{1920, 1080, "en"},
                                           Case{1920, 1080, "zh"}, Case{2560, 1080, "en"}, Case{2560, 1080, "zh"}),
                         [](const ::testing::TestParamInfo<Case>& c) {
                             return std::to_string(c.param.w) + "x" + std::to_string(c.param.h) + c.param.language;
                         });

}  // namespace
