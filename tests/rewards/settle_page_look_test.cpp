// What a player sees of the settle page's envelopes and of its closing: an envelope is out of
// sight until its own flight starts and draws over the panel's labels; a flight cut short leaves
// nothing for the next visit; closing shrinks only the panel while the backdrop fades, and leaves
// nothing of the page on screen; and the card offers one action at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "tests/rewards/settle_page_fixture.h"

namespace {

// Follows the settle page frame by frame and judges it by what would be drawn: active objects,
// scales, transparency and drawing order. The helpers read these from the transform tree, and the
// fixture opens the page and sends the envelope message that starts the flights. The tests keep
// their own clock, adding one sixtieth of a second per stepped frame, and compare it with the
// page's own delays and durations. The same page object is looked at again after reopening, so
// anything left from an earlier visit shows.
constexpr double kFrame = 1.0 / 60.0;

// False for null, for an inactive object or parent, and when the object or an ancestor is scaled
// to 0.01 or less on either axis. Each local scale is tested by itself, not the product of them.
bool Visible(engine::GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (engine::Transform* t = o->transform(); t; t = t->parent())
        if (t->localScale().x <= 0.01f || t->localScale().y <= 0.01f) return false;
    return true;
}

// Position in drawing order: children draw after their parent and after earlier siblings.
int DrawIndex(engine::Transform* root, engine::Transform* target) {
    // Counts depth first: the root is 0, its first child 1, that child's own child 2, and the
    // root's second child comes after them. A target outside the tree gives -1.
    int index = 0, found = -1;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        if (t == target) found = index;
        ++index;
        for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    walk(root);
    return found;
}

// Searches direct children only and returns the first with that name, or null.
engine::Transform* Child(engine::Transform* parent, const std::string& name) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name() == name) return parent->GetChild(i);
    return nullptr;
}

class SettlePageLookTest : public settletest::SettlePageSceneTest {};

TEST_F(SettlePageLookTest, EachEnvelopeIsOutOfSightUntilItsOwnFlightAndFliesOverTheLabels) {
    Boot();
    SettlePage* page = OpenFor(3);
    ASSERT_EQ(page->flyRedEnvelopes.size(), SettlePage::kFlyingEnvelopes);
    for (engine::Text* label : {page->cashPoolText, page->coinAmountText, page->rmbText, page->sliderText, page->accelerateText})
        for (engine::GameObject* envelope : page->flyRedEnvelopes)
            EXPECT_GT(DrawIndex(page->transform(), envelope->transform()), DrawIndex(page->transform(), label->transform()))
                << envelope->name() << " under " << label->gameObject()->name();

    SendEnvelope(0.27);
    std::vector<bool> seen(page->flyRedEnvelopes.size(), false);
    // Runs until the envelope with index 3 arrives: 1 s of waiting, three delays and one flight.
    for (double t = kFrame; t < 1.0 + 3 * page->delaytime + page->duration; t += kFrame) {
        testsupport::StepFrames(1);
        for (std::size_t k = 0; k < page->flyRedEnvelopes.size(); ++k) {
            // Envelope 0 starts 1 s after the message, and each further one delaytime later.
            const double start = 1.0 + page->delaytime * static_cast<double>(k);
            const double arrival = start + page->duration;
            const bool visible = Visible(page->flyRedEnvelopes[k]);
            // One frame of slack, as the test's clock and the page's may differ by a step.
            if (t < start - kFrame) {
                EXPECT_FALSE(visible) << "envelope " << k << " shows at " << t << " s, its flight starts at " << start;
            }
            // The first 0.25 s and the last two frames are left unchecked, since the envelope may
            // be too small to count as visible there.
            if (t > start + 0.25 && t < arrival - 2 * kFrame) {
                EXPECT_TRUE(visible) << "envelope " << k << " is not seen flying at " << t << " s";
            }
            if (visible) seen[k] = true;
        }
    }
    // Needed besides the check in the loop, which would never run if a flight were too short to
    // leave a window between its two limits.
    for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(seen[k]) << "envelope " << k;
    for (engine::GameObject* envelope : page->flyRedEnvelopes) EXPECT_FALSE(Visible(envelope)) << "landed";
}

TEST_F(SettlePageLookTest, AFlightCutShortLeavesNoEnvelopeForTheNextVisit) {
    Boot();
    SettlePage* page = OpenFor(3);
    testsupport::StepSeconds(2.1);
    SendEnvelope(3.88);
    // The flight begins 1 s after the message, so 1.5 s is about half a second into it.
    testsupport::StepSeconds(1.5);  // the first envelope is in the air
    ASSERT_TRUE(Visible(page->flyRedEnvelopes[0]));
    ASSERT_TRUE(page->nextLevelBtn->Press());
    testsupport::StepSeconds(2.0);
    ASSERT_FALSE(UIController::IsOpened(UIPageId::Settle));

    OpenFor(4);
    // 150 frames are 2.5 s, well past the 1 s after which a flight would begin. No envelope is
    // sent on this visit, so one that shows must come from the last.
    for (int frame = 0; frame < 150; ++frame) {
        testsupport::StepFrames(1);
        for (engine::GameObject* envelope : page->flyRedEnvelopes) ASSERT_FALSE(Visible(envelope)) << "frame " << frame;
    }
}

TEST_F(SettlePageLookTest, ClosingShrinksOnlyThePanelFadesTheBackdropAndLeavesNothing) {
    Boot();
    SettlePage* page = OpenFor(3);
    engine::Transform* root = page->transform();
    engine::Transform* dim = Child(root, "Dim");
    engine::Transform* panel = Child(root, "Panel");
    auto* group = page->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(dim && panel && group);
    testsupport::StepSeconds(2.1);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    ASSERT_TRUE(page->nextLevelBtn->Press());
    float lastAlpha = 1.0f, lastScale = 1.0f;
    int frames = 0;
    // The limit of 600 frames, about 10 s, ends the loop if the page never closes; the check after
    // it then fails.
    while (UIController::IsOpened(UIPageId::Settle) && frames < 600) {
        testsupport::StepFrames(1);
        ++frames;
        ASSERT_FLOAT_EQ(root->localScale().x, 1.0f) << "the whole page shrinks, backdrop and all";
        ASSERT_FLOAT_EQ(dim->localScale().x, 1.0f);
        // The alpha may stay or fall but not rise; the small margin absorbs float rounding.
        EXPECT_LE(group->alpha, lastAlpha + 1e-6f);
        EXPECT_LE(panel->localScale().x, lastScale + 1e-6f);
        lastAlpha = group->alpha;
        lastScale = panel->localScale().x;
    }
    // Two frames of slack for rounding: a lightduration of 0.5 s would demand at least 28 frames.
    EXPECT_GE(frames, static_cast<int>(page->lightduration * 60) - 2) << "closed without its animation";
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_LT(lastAlpha, 0.05f) << "the backdrop was still dimming the board when the page went";
    EXPECT_FALSE(page->gameObject()->activeInHierarchy()) << "something of the page stays on screen";
}

}  // namespace

namespace {

TEST_F(SettlePageLookTest, EveryOpeningGrowsThePanelToItsFullSize) {
    Boot();
    SettlePage* page = OpenFor(3);
    engine::Transform* panel = Child(page->transform(), "Panel");
    ASSERT_NE(panel, nullptr);
    for (int visit = 0; visit < 3; ++visit) {
        if (visit > 0) OpenFor(3 + visit);
        // Read before any frame is stepped, so the opening itself must set the panel small, also
        // when an earlier visit had grown it to full size.
        EXPECT_LT(panel->localScale().x, 0.5f) << "visit " << visit << " starts grown";
        testsupport::StepSeconds(2.1);
        EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f) << "visit " << visit;
        EXPECT_FLOAT_EQ(page->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "visit " << visit;
        ASSERT_TRUE(page->nextLevelBtn->Press());
        // Long enough for the closing to end, so the next round opens a closed page.
        testsupport::StepSeconds(1.2);
        ASSERT_FALSE(UIController::IsOpened(UIPageId::Settle));
    }
}

}  // namespace

namespace {

// The card's action by where the counted videos stand: short of the tier the video button (with
// its camera) speeds the withdrawal and the small button opens the wallet; at the tier one
// button withdraws; once this visit's video is watched the arrow no longer points at the
// greyed button.
struct ActionCase {
    int videos;
    bool watch;
    const char* label;
    bool camera, smallWithdraw, arrow;
};

class SettleCardActionTest : public settletest::SettlePageSceneTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(SettleCardActionTest, TheCardOffersOneActionAtATime) {
    const ActionCase c = GetParam();
    Boot();
    Record().totalADNum = c.videos;
    SettlePage* page = OpenFor(3);
    testsupport::StepSeconds(2.1);
    if (c.watch) {
        ASSERT_TRUE(page->accelerateBtn->Press());
        ads.WatchLast();
        testsupport::StepFrames(1);
    }
    EXPECT_EQ(page->accelerateText->text, Loc::Get(c.label));
    EXPECT_EQ(page->accelerateVideoIcon->activeSelf(), c.camera);
    EXPECT_EQ(page->withdrawBtn->gameObject()->activeSelf(), c.smallWithdraw);
    EXPECT_EQ(page->accelerateArror->activeSelf(), c.arrow);
    if (c.arrow) {
        EXPECT_TRUE(page->accelerateBtn->interactable()) << "the arrow points at a button that cannot be pressed";
    }
}

INSTANTIATE_TEST_SUITE_P(States, SettleCardActionTest,
                         ::testing::Values(ActionCase{1, false, "Accelerate", true, true, true},
                                           ActionCase{3, false, "idt_Withdrawal", false, false, true},
                                           ActionCase{1, true, "Accelerate", true, true, false}));

}  // namespace
