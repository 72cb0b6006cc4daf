// The HUD's texts at every window shape and in both languages: no label, step line, hint or
// tutorial text lies over a button or another HUD widget (a pulsing text at its largest), nor
// leaves the window; and the booster row keeps no hole where a button is hidden.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/GuideController.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "tests/flow/main_page_fixture.h"
#include "tests/support/ScreenBoxes.h"

namespace mainpagetest {
namespace {

using WaterPuzzle::RestrictType;

using testsupport::BoxOf;
using testsupport::ScreenBox;
using testsupport::Within;

struct Widget {
    engine::Transform* t;
    ScreenBox box;
    bool text;
    bool guide;  // the tutorial's texts, which pulse to 1.2 times their size
};

// What is drawn of the page: shown texts with something to say, and every other picture that
// is not a full-window cover.
std::vector<Widget> Drawn(engine::Transform* page, engine::Transform* guide, float W, float H) {
    std::vector<Widget> out;
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        if (!t->gameObject()->activeSelf()) return;
        auto* g = t->gameObject()->GetComponent<engine::Graphic>();
        if (g && g->enabled() && g->finalColor().a > 0.01f) {
            auto* text = dynamic_cast<engine::Text*>(g);
            const bool isGuide = Within(t, guide);
            ScreenBox box = BoxOf(t);
            if (isGuide) box = box.Grown(1.2f / std::max(0.01f, t->localScale().y));
            if ((!text || !text->text.empty()) && box.Area() <= 0.5f * W * H)
                out.push_back({t, box, text != nullptr, isGuide});
        }
        for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    walk(page);
    return out;
}

std::string Name(engine::Transform* t) {
    std::string path;
    for (; t && !t->gameObject()->GetComponent<MainPage>(); t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

class MainPageTextFitTest : public MainPageFixture, public ::testing::WithParamInterface<testsupport::WindowCase> {
protected:
    void BuildDatabase(WaterPuzzle::PuzzleDatabase& d) override {
        for (RestrictType r : {RestrictType::Steps, RestrictType::None}) {
            WaterPuzzle::LevelData level = MixedLevel();
            level.restrictType = r;
            level.steps = 12;
            d.ChallengeLevelData.push_back(level);
        }
    }
    void SetUp() override {
        MainPageFixture::SetUp();
        Loc::ChangeLanguageTo(GetParam().language);
        engine::Screen::SetSize(GetParam().w, GetParam().h);
        engine::Canvas::UpdateAllLayouts();
    }
    void TearDown() override {
        Loc::ChangeLanguageTo("English");
        engine::Screen::SetSize(720, 1280);
        MainPageFixture::TearDown();
    }

    // Lets the HUD lay itself out for the window, then checks every text against every widget.
    void ExpectTextsClear(const std::string& state) {
        testsupport::StepFrames(2);
        engine::Canvas::UpdateAllLayouts();
        const float W = static_cast<float>(GetParam().w), H = static_cast<float>(GetParam().h);
        GuideController* guide = GuideController::Instance();
        ASSERT_NE(guide, nullptr);
        const std::vector<Widget> drawn = Drawn(Page()->transform(), guide->transform(), W, H);
        for (const Widget& text : drawn) {
            if (!text.text) continue;
            EXPECT_TRUE(text.box.x0 >= -1 && text.box.x1 <= W + 1 && text.box.y0 >= -1 && text.box.y1 <= H + 1)
                << state << ": " << Name(text.t) << " leaves the window";
            for (const Widget& other : drawn) {
                // A button's own label, a badge on it, and the tutorial's texts among themselves
                // (never shown two at once) are not in each other's way.
                if (&other == &text || Within(other.t, text.t) || Within(text.t, other.t)) continue;
                if (text.guide && other.guide) continue;
                EXPECT_FALSE(text.box.Overlaps(other.box))
                    << state << ": " << Name(text.t) << " \"" << text.t->gameObject()->GetComponent<engine::Text>()->text
                    << "\" (" << text.box.x0 << "," << text.box.y0 << ")-(" << text.box.x1 << "," << text.box.y1 << ") lies over "
                    << Name(other.t) << " (" << other.box.x0 << "," << other.box.y0 << ")-(" << other.box.x1 << "," << other.box.y1
                    << ")";
            }
        }
    }
    static void ShowGuideText(engine::Text* text, const char* term) {
        ASSERT_NE(text, nullptr);
        text->text = Loc::Get(term);
        text->gameObject()->SetActive(true);
    }
};

TEST_P(MainPageTextFitTest, NoHudTextLiesOverAButtonOrAWidget) {
    Record().MaxCurLevelIndex = 0;
    StartMain(0);
    testsupport::StepSeconds(1.0);  // the first level's guide comes 0.8 s after the opening
    ExpectTextsClear("first level");

    StartMain(7);
    GuideController* guide = GuideController::Instance();
    ShowGuideText(guide->guideText, "idt_tip2");  // the longer of the two refusals
    ExpectTextsClear("a refused pour");
    guide->guideText->gameObject()->SetActive(false);

    Record().MaxCurLevelIndex = 9;
    StartMain(9);
    GameController::StartChallengeLevel(0);
    SettleBoard();
    ASSERT_TRUE(Shown(Page()->textChallengeSteps));
    ExpectTextsClear("a step challenge");

    GameController::StartChallengeLevel(1);
    SettleBoard();
    ShowGuideText(guide->normalChallengeGudie, "idt_TapGuide");
    ExpectTextsClear("the tap tutorial");
}

TEST_P(MainPageTextFitTest, TheShownBoostersAreEvenlySpacedAndCentred) {
    struct Row {
        int level;
        bool challenge;
    };
    // Level 3: no skip yet; level 9: all four; a challenge: no reset and no skip.
    for (const Row row : {Row{3, false}, Row{9, false}, Row{9, true}}) {
        Record().MaxCurLevelIndex = row.level;
        MainPage* page = StartMain(row.level);
        if (row.challenge) {
            GameController::StartChallengeLevel(1);
            SettleBoard();
        }
        testsupport::StepFrames(2);
        engine::Canvas::UpdateAllLayouts();
        std::vector<float> centres;
        for (engine::Button* b : {page->btnReset, page->btnUndo, page->btnExtraBottle, page->btnSkipLevel})
            if (Shown(b)) {
                const ScreenBox box = BoxOf(b->transform());
                centres.push_back((box.x0 + box.x1) / 2);
            }
        SCOPED_TRACE("level " + std::to_string(row.level) + (row.challenge ? " challenge" : ""));
        ASSERT_GE(centres.size(), 2u);
        const float gap = centres[1] - centres[0];
        EXPECT_GT(gap, 0.0f);
        for (std::size_t i = 1; i < centres.size(); ++i) EXPECT_NEAR(centres[i] - centres[i - 1], gap, 1.0f) << "button " << i;
        EXPECT_NEAR((centres.front() + centres.back()) / 2, GetParam().w / 2.0f, 1.0f) << "the row is off centre";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainPageTextFitTest, ::testing::ValuesIn(testsupport::PlayerWindows()),
                         [](const ::testing::TestParamInfo<testsupport::WindowCase>& c) { return testsupport::WindowCaseName(c.param); });

}  // namespace
}  // namespace mainpagetest
