// Every page over the board on a short, wide window takes its wide arrangement: it grows until
// its texts read at a phone's size, and nothing of it leaves the window. Upright windows keep the
// layout as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "flow/UIBasePage.h"
#include "flow/UIController.h"
#include "flow/PageLandscape.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/WindowCaseGame.h"

namespace {

using testsupport::BoxOf;
using testsupport::ScreenBox;

// The smallest text a page may set, in pixels of a window 720 pixels on its short side.
constexpr float kSmallestText = 16.0f;

class PagesLandscapeTest : public testsupport::WindowCaseGame {};

float CanvasScale(engine::Transform* t) {
    for (; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) return canvas->scaleFactor();
    return 1.0f;
}

TEST_P(PagesLandscapeTest, WideWindowsGetReadablePagesThatStayOnScreen) {
    const testsupport::WindowCase& win = GetParam();
    const bool wide = win.w > win.h;
    const float shortSide = static_cast<float>(std::min(win.w, win.h));
    OverEachPage(testsupport::OverBoardPages(), [&](UIPageId, UIBasePage* page) {
        const auto* layout = page->gameObject()->GetComponent<PageLandscape>();
        ASSERT_NE(layout, nullptr) << "the page has no wide arrangement";
        for (const std::string& unknown : layout->UnknownPlaces()) ADD_FAILURE() << "the wide place " << unknown << " names no widget";
        EXPECT_EQ(layout->wide(), wide);
        if (wide) {
            EXPECT_GT(layout->appliedFactor(), 1.1f) << "the page did not grow into the wide window";
        } else {
            EXPECT_FLOAT_EQ(layout->appliedFactor(), 1.0f) << "an upright window keeps the page as drawn";
        }

        const ScreenBox window{0, 0, static_cast<float>(win.w), static_cast<float>(win.h)};
        const float scale = CanvasScale(page->transform());
        std::function<void(engine::Transform*, const std::string&)> walk = [&](engine::Transform* t, const std::string& path) {
            if (!t->gameObject()->activeSelf()) return;
            if (auto* g = t->gameObject()->GetComponent<engine::Graphic>(); g && g->enabled() && t->lossyScale().x > 0.01f) {
                const ScreenBox box = BoxOf(t);
                // Full-window shades and shields are meant to cover everything; upright windows keep
                // the page as drawn, glows past the edges and all.
                if (wide && box.Area() < 0.5f * window.Area()) {
                    EXPECT_TRUE(box.Inside(window)) << path << " leaves the window: (" << box.x0 << "," << box.y0 << ")-(" << box.x1
                                                    << "," << box.y1 << ")";
                }
            }
            if (auto* text = t->gameObject()->GetComponent<engine::Text>(); wide && text && text->enabled() && !text->text.empty()) {
                EXPECT_GE(text->fontSize * scale * 720.0f / shortSide, kSmallestText) << path << " \"" << text->text << "\" is set too small";
            }
            for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i), path + "/" + t->GetChild(i)->gameObject()->name());
        };
        walk(page->transform(), "");
    });
}

engine::Transform* Under(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root;
    for (std::size_t from = 0; t && from <= path.size();) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        engine::Transform* next = nullptr;
        for (int i = 0; i < t->childCount() && !next; ++i)
            if (t->GetChild(i)->gameObject()->name() == name) next = t->GetChild(i);
        t = next;
        from = to + 1;
    }
    return t;
}

// Nothing pokes out of the panel or card that holds it, at any shape: every close button lies
// within its panel's corner, and the pictures on the seven days' cards keep off the cards' rounded
// edges (a few units in, which the card's border takes).
TEST_P(PagesLandscapeTest, CloseButtonsAndCardPicturesStayInsideWhatHoldsThem) {
    const engine::Sprite* close = engine::Sprites::Get("icon_close.png");
    OverEachPage(testsupport::OverBoardPages(), [&](UIPageId id, UIBasePage* page) {
        for (engine::Button* b : page->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
            const auto* image = b->gameObject()->GetComponent<engine::Image>();
            if (!image || image->sprite != close || !b->transform()->parent()) continue;
            EXPECT_TRUE(BoxOf(b->transform()).Inside(BoxOf(b->transform()->parent())))
                << b->gameObject()->name() << " pokes out of " << b->transform()->parent()->gameObject()->name();
        }
        if (id != UIPageId::Challenge) return;
        for (int day = 0; day < 7; ++day) {
            const std::string slot = "Panel/Slots/Slot" + std::to_string(day);
            engine::Transform* card = Under(page->transform(), slot);
            ASSERT_NE(card, nullptr) << slot;
            const ScreenBox inner = BoxOf(card).Grown(0.94f);
            for (const char* picture : {"BottleImage", "UndoImage", "RedEnvelopeImage"}) {
                engine::Transform* t = Under(card, picture);
                ASSERT_NE(t, nullptr) << slot << "/" << picture;
                EXPECT_TRUE(BoxOf(t).Inside(inner)) << slot << "/" << picture << " reaches the card's edge";
            }
        }
    });
}

// A desktop window turned wide and back: every page with rows the page builds itself comes back to
// exactly its drawn layout, rows and all, and grows again the same way.
TEST(PagesLandscapeShapeChangeTest, AWindowTurnedWideAndBackKeepsEveryPlaceAndSize) {
    testsupport::CleanSlate();
    testsupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StartPlaying());
    struct Snapshot {
        std::vector<engine::Vec2> places, sizes;
        std::vector<float> fonts;
    };
    auto take = [](UIBasePage* page) {
        Snapshot shot;
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            if (auto* r = engine::AsRect(t)) {
                shot.places.push_back(r->anchoredPosition());
                shot.sizes.push_back(r->sizeDelta());
            }
            for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
        };
        walk(page->transform());
        for (engine::Text* t : page->gameObject()->GetComponentsInChildren<engine::Text>(true)) shot.fonts.push_back(t->fontSize);
        return shot;
    };
    auto reshape = [&](int w, int h) {
        engine::Screen::SetSize(w, h);
        game.StepSeconds(0.2);
        engine::Canvas::UpdateAllLayouts();
    };
    for (const UIPageId id : {UIPageId::Wallet, UIPageId::Record, UIPageId::NormalChallenge, UIPageId::Shop}) {
        SCOPED_TRACE(UIPageIdName(id));
        reshape(720, 1280);
        UIBasePage* page = UIController::Open(id);
        ASSERT_NE(page, nullptr);
        game.StepSeconds(2.2);
        const Snapshot tall = take(page);
        reshape(1920, 1080);
        const Snapshot wide = take(page);
        EXPECT_NE(wide.sizes, tall.sizes) << "the page did not change on the wide window";
        reshape(720, 1280);
        const Snapshot back = take(page);
        ASSERT_EQ(back.places.size(), tall.places.size());
        for (std::size_t i = 0; i < tall.places.size(); ++i) {
            EXPECT_LT((back.places[i] - tall.places[i]).Length(), 1e-3f) << "widget " << i;
            EXPECT_LT((back.sizes[i] - tall.sizes[i]).Length(), 1e-3f) << "widget " << i;
        }
        EXPECT_EQ(back.fonts, tall.fonts);
        reshape(1920, 1080);
        const Snapshot again = take(page);
        ASSERT_EQ(again.places.size(), wide.places.size());
        for (std::size_t i = 0; i < wide.places.size(); ++i)
            EXPECT_LT((again.places[i] - wide.places[i]).Length(), 1e-3f) << "widget " << i;
        UIController::Close(id);
        game.StepSeconds(1.2);
    }
    engine::Screen::SetSize(720, 1280);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PagesLandscapeTest, ::testing::ValuesIn(testsupport::PlayerWindows()),
                         [](const ::testing::TestParamInfo<testsupport::WindowCase>& c) { return testsupport::WindowCaseName(c.param); });

}  // namespace
