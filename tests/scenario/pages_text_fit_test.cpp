// Every page of the running game at the window shapes players have, in both languages: no text
// of a page lies over one of its buttons, even in part (a button's own label and badges aside),
// and every video button's play badge stays round.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/UIBasePage.h"
#include "flow/UIController.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/WindowCaseGame.h"

namespace {

using testsupport::BoxOf;
using testsupport::ScreenBox;
using testsupport::Within;

std::string PathIn(engine::Transform* t, engine::Transform* root) {
    std::string path;
    for (; t && t != root; t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

class PagesTextFitTest : public testsupport::WindowCaseGame {};

TEST_P(PagesTextFitTest, NoTextOfAPageLiesOverItsButtons) {
    OverEachPage(testsupport::OverBoardPages(), [&](UIPageId, UIBasePage* page) {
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
    });
}

// A video button's play badge is a picture of its own, round on buttons of every height: drawn
// into the sliced face, it stretched into a pill on buttons taller than the face's picture.
TEST_P(PagesTextFitTest, EveryVideoButtonsPlayBadgeIsRound) {
    int faces = 0;
    OverEachPage({UIPageId::Shop, UIPageId::ExtraBottle, UIPageId::ChallengeLevelSettle, UIPageId::ChallengeLevelFailed,
                  UIPageId::FirstNormalChallenge}, [&](UIPageId, UIBasePage* page) {
        for (engine::Image* face : page->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
            if (!face->sprite || face->sprite->name != "button_video.png") continue;
            ++faces;
            // A plain face, as wide at either end: the badge is not part of its picture.
            EXPECT_EQ(face->sprite->border.left, face->sprite->border.right) << "the face's picture carries a badge to stretch";
            engine::Image* badge = nullptr;
            for (int i = 0; i < face->transform()->childCount(); ++i)
                if (face->transform()->GetChild(i)->gameObject()->name() == "PlayBadge")
                    badge = face->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>();
            ASSERT_NE(badge, nullptr) << face->gameObject()->name() << " has no play badge";
            const engine::Rect drawn = badge->drawRect();
            const engine::Vec3 scale = badge->transform()->lossyScale();
            EXPECT_NEAR(drawn.width * scale.x, drawn.height * scale.y, 0.5f) << face->gameObject()->name() << ": the badge is not round";
            EXPECT_GT(drawn.height, 0.0f);
        }
    });
    EXPECT_GE(faces, 5) << "the video faces of the pages were not found";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PagesTextFitTest, ::testing::ValuesIn(testsupport::PlayerWindows()),
                         [](const ::testing::TestParamInfo<testsupport::WindowCase>& c) { return testsupport::WindowCaseName(c.param); });

}  // namespace
