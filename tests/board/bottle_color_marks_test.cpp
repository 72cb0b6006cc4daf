// The colour-blind aid on the board as it is drawn: the symbol renderers of each bottle against
// what its water material draws (the colour and the height range of every slot), and the stream's
// symbol against the stream, at rest, in hidden-colour levels and on every frame of pours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "board/BottleColorMarks.h"
#include "board/BottleController.h"
#include "board/BottleLook.h"
#include "board/SpoutController.h"
#include "board/StreamColorMark.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameController.h"
#include "flow/services/ColorAid.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::BoardHarness;
using testsupport::MakeDatabase;
using testsupport::MakeLevel;

namespace {

// Reads what the symbol renderers, the water material and the streams would put on screen, and
// compares them by world position and colour. MarksOf turns the active renderers into DrawnMark
// boxes, SlotAt and DrawnColor look up the water behind a point, and the two Expect helpers bring
// both sides together. A test starts a board with Play, switches the aid on and steps at least one
// frame before it looks. A fatal assertion inside a helper leaves only that helper, so the frame
// loops ask HasFailure themselves.
constexpr int R = 0, B = 1, G = 2, Y = 3;

// One symbol as drawn: the palette colour its sprite stands for, and its world box.
struct DrawnMark {
    int color = -1;
    float centreX = 0, centreY = 0, side = 0;
};

// The palette index a symbol sprite stands for, read from its file name.
int ColorOfSprite(const engine::Sprite* sprite) {
    // Sprites are matched by pointer, which relies on Sprites::Get returning the same object each
    // time for one name. A null or unknown sprite ends as -1.
    for (int c = 0; c < ColorAid::kSymbolCount; ++c)
        if (sprite && sprite == engine::Sprites::Get(ColorAid::SymbolSprite(c))) return c;
    return -1;
}

// Symbols switched off are skipped, so an empty result means that none shows. The order is that of
// the component's own list, which the tests expect to run from the bottom layer up.
std::vector<DrawnMark> MarksOf(BottleController* b) {
    std::vector<DrawnMark> out;
    auto* marks = b->gameObject()->GetComponent<BottleColorMarks>();
    for (engine::SpriteRenderer* r : marks->marks) {
        if (!r->gameObject()->activeInHierarchy()) continue;
        const engine::Vec3 p = r->transform()->position();
        if (!r->sprite) {
            ADD_FAILURE() << "a symbol without its picture";
            continue;
        }
        // The picture's own height times the scale it has in the world, so scaling by a parent
        // counts too.
        const float side = r->sprite->worldSize().y * r->transform()->lossyScale().y;
        out.push_back({ColorOfSprite(r->sprite), p.x, p.y, side});
    }
    return out;
}

engine::Material& WaterOf(BottleController* b) {
    auto* look = b->gameObject()->GetComponent<BottleLook>();
    // A function that returns a reference cannot use ASSERT, so it throws; the test framework
    // reports the exception as a failure of the running test.
    if (!look || !look->water) throw std::runtime_error("a bottle without its water");
    return *look->water->material();
}

// What the water material draws at a world height: the slot there, or -1 outside the water.
int SlotAt(BottleController* b, float worldY) {
    const engine::Material* m = &WaterOf(b);
    // The material's heights are compared with a height above the bottle's origin; the bottle's
    // tilt plays no part.
    const float y = worldY - b->transform()->position().y;
    // Each amount is the top edge of its slot, not its thickness, and the first top at or above y
    // wins. With tops 0.2, 0.8, 0.8 and 1.0, a y of 0.5 gives slot 1, and slot 2, which has no
    // thickness, is never returned.
    for (int n = 0; n < 4; ++n)
        if (y <= m->GetFloat("_Layer" + std::to_string(n + 1) + "Amount")) return n;
    return -1;
}

engine::Color DrawnColor(BottleController* b, int slot) {
    // Slots count from 0 and the material's names from 1: slot 2 reads "_Layer3Color".
    return WaterOf(b).GetColor("_Layer" + std::to_string(slot + 1) + "Color");
}

// Every symbol of the board sits inside the water, on a slot drawn in its own colour, and is not
// taller than that slot.
void ExpectMarksOnTheirColours(BoardHarness& board, const std::string& when) {
    for (int i = 0; i < board.Count(); ++i) {
        BottleController* b = board.Bottle(i);
        for (const DrawnMark& mark : MarksOf(b)) {
            SCOPED_TRACE(when + ", bottle " + std::to_string(i) + ", symbol of colour " + std::to_string(mark.color));
            // Stops here for an unknown picture, before -1 is used as a palette index below.
            ASSERT_GE(mark.color, 0);
            // The probes sit at 0.4 of the side from the centre, so the outer tenth at each edge
            // is left as tolerance. A symbol 0.5 high is probed 0.2 below and 0.2 above its
            // centre.
            const int below = SlotAt(b, mark.centreY - mark.side * 0.4f);
            const int above = SlotAt(b, mark.centreY + mark.side * 0.4f);
            ASSERT_GE(below, 0) << "under the water's floor";
            ASSERT_GE(above, 0) << "above the water: on empty glass";
            // A symbol may lie across several slots, as long as each of them is drawn in its
            // colour.
            for (int slot = below; slot <= above; ++slot) {
                const engine::Color want = BottleController::PaletteColor(mark.color);
                const engine::Color drawn = DrawnColor(b, slot);
                // The channels must be exactly equal, as for a colour taken unchanged from the
                // palette; alpha is left out.
                EXPECT_TRUE(drawn.r == want.r && drawn.g == want.g && drawn.b == want.b) << "on slot " << slot;
            }
        }
    }
}

// Every stream in the air carries the symbol of the colour it is drawn in, inside its fall; returns
// how many streams showed.
int ExpectStreamMarksOnTheirColours(const std::string& when) {
    int streams = 0;
    for (auto* spout : engine::FindObjectsOfType<SpoutController>()) {
        // A spout can be active while its renderer is off, so both are needed to count as a
        // visible stream.
        if (!spout->gameObject()->activeInHierarchy() || !spout->rendererEnabled) continue;
        ++streams;
        SCOPED_TRACE(when);
        auto* mark = spout->gameObject()->GetComponent<StreamColorMark>()->mark;
        // These checks are EXPECTs because ASSERT does not compile in a function that returns a
        // value.
        EXPECT_TRUE(mark->gameObject()->activeInHierarchy()) << "a stream without its symbol";
        const int colour = ColorOfSprite(mark->sprite);
        EXPECT_GE(colour, 0);
        const engine::Color want = BottleController::PaletteColor(colour);
        const engine::Color drawn = spout->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
        EXPECT_TRUE(drawn.r == want.r && drawn.g == want.g && drawn.b == want.b) << "the stream's colour";
        // The stream's sprite is one unit long, hanging from its origin.
        const float from = spout->transform()->position().y;
        const float to = from - spout->transform()->lossyScale().y;
        const float y = mark->transform()->position().y;
        // Taking the smaller and larger end keeps the check valid whichever sign the stream's
        // vertical scale has.
        EXPECT_GT(y, std::min(from, to));
        EXPECT_LT(y, std::max(from, to));
        EXPECT_NEAR(mark->transform()->position().x, spout->transform()->position().x, 1e-3f);
    }
    return streams;
}

class BottleColorMarksTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    void Play(const WaterPuzzle::LevelData& level) {
        level_ = level;
        board.Start(MakeDatabase({level_}), 0);
    }
    BoardHarness board;
    WaterPuzzle::LevelData level_;
};

TEST_F(BottleColorMarksTest, EveryLayerOfEveryBottleShowsTheSymbolOfItsColourOnlyWhileTheAidIsOn) {
    // The last argument adds two empty bottles, which makes six; they are the two empty lists in
    // the expected result.
    Play(MakeLevel({{{{R, 2}, {B, 1}, {G, 1}}}, {{{Y, 1}, {R, 2}}}, {{{B, 3}, {G, 1}}}, {{{Y, 3}}}}, 2));
    for (int i = 0; i < board.Count(); ++i) EXPECT_TRUE(MarksOf(board.Bottle(i)).empty()) << "off by default";

    ColorAid::Toggle(true);
    testsupport::StepFrames(1);
    // One symbol is expected per layer, not per unit: two units of red under blue and green give
    // R, B, G, bottom first.
    const std::vector<std::vector<int>> expected = {{R, B, G}, {Y, R}, {B, G}, {Y}, {}, {}};
    for (int i = 0; i < board.Count(); ++i) {
        const auto marks = MarksOf(board.Bottle(i));
        std::vector<int> colours;
        for (const DrawnMark& m : marks) colours.push_back(m.color);
        EXPECT_EQ(colours, expected[static_cast<size_t>(i)]) << "bottle " << i;
        // Each symbol is centred on the glass and keeps clear of its neighbours.
        for (size_t k = 0; k < marks.size(); ++k) {
            EXPECT_NEAR(marks[k].centreX, board.Bottle(i)->transform()->position().x, 1e-3f);
            EXPECT_GT(marks[k].side, 0.2f) << "readable";
            if (k > 0) {
                // Centres must be at least 0.9 of the two half heights apart. Two symbols 0.5 high
                // need 0.45 between them, so a slight overlap of their boxes is allowed.
                EXPECT_GE(marks[k].centreY - marks[k - 1].centreY, (marks[k].side + marks[k - 1].side) / 2 * 0.9f);
            }
        }
    }
    ExpectMarksOnTheirColours(board, "at rest");
    // Different colours, different pictures.
    std::set<const engine::Sprite*> sprites;
    for (int c = 0; c < ColorAid::kSymbolCount; ++c) sprites.insert(engine::Sprites::Get(ColorAid::SymbolSprite(c)));
    // Missing pictures would all fall together into one null entry, so the size alone would miss a
    // single absent one; the next check catches that.
    EXPECT_EQ(sprites.size(), static_cast<size_t>(ColorAid::kSymbolCount));
    EXPECT_EQ(sprites.count(nullptr), 0u) << "every symbol is drawn by the art generator";

    ColorAid::Toggle(false);
    testsupport::StepFrames(1);
    for (int i = 0; i < board.Count(); ++i) EXPECT_TRUE(MarksOf(board.Bottle(i)).empty()) << "bottle " << i;
}

TEST_F(BottleColorMarksTest, ALockedBottlesSymbolKeepsClearOfItsPadlock) {
    Play(MakeLevel({{{{Y, 4}}, WaterPuzzle::BottleType::Lock}, {{{R, 2}}}}, 1));
    ColorAid::Toggle(true);
    testsupport::StepFrames(1);
    BottleController* locked = board.Bottle(0);
    ASSERT_TRUE(locked->lockMarker->activeSelf());
    const auto marks = MarksOf(locked);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].color, Y);
    auto* lock = locked->lockMarker->GetComponent<engine::SpriteRenderer>();
    const float lockBottom = lock->transform()->position().y - lock->sprite->worldSize().y / 2;
    EXPECT_LE(marks[0].centreY + marks[0].side / 2, lockBottom + 1e-3f);
    // Without a lower limit, a symbol shrunk to almost nothing would also keep clear of the
    // padlock.
    EXPECT_GT(marks[0].side, 0.2f);
    ExpectMarksOnTheirColours(board, "locked");
}

TEST_F(BottleColorMarksTest, HiddenColoursKeepTheirQuestionMarksAndShowNoSymbolUntilTheyComeToTheTop) {
    auto level = MakeLevel({{{{R, 2}, {B, 1}, {G, 1}}}}, 2);
    level.playType = PlayType::HideColor;
    Play(level);
    ColorAid::Toggle(true);
    testsupport::StepFrames(1);
    BottleController* b = board.Bottle(0);
    ASSERT_EQ(MarksOf(b).size(), 1u);
    EXPECT_EQ(MarksOf(b)[0].color, G);
    int marksShown = 0;
    for (auto* q : b->questionMarks) marksShown += q->activeSelf();
    // One question mark stands on each hidden unit: two of red and one of blue. The green unit on
    // top is already known.
    EXPECT_EQ(marksShown, 3);

    // Green and blue poured away, one frame at a time: the hidden red never shows a symbol before
    // its colour does.
    for (int target : {1, 2}) {
        // Bottles 1 and 2 start empty. Green goes to the first and uncovers blue, then blue goes
        // to the second and uncovers red.
        board.Touch(0);
        board.Touch(target);
        // 300 frames are 5 s, long enough for the pour to finish before the next one is touched.
        for (int f = 0; f < 300; ++f) {
            testsupport::StepFrames(1);
            ExpectMarksOnTheirColours(board, "pour to " + std::to_string(target) + ", frame " + std::to_string(f));
            // Stops at the first bad frame instead of repeating the same failure for the rest of
            // the pour.
            if (HasFailure()) return;
        }
    }
    ASSERT_EQ(board.Describe(0), "0:2.00");
    ASSERT_EQ(MarksOf(b).size(), 1u);
    EXPECT_EQ(MarksOf(b)[0].color, R);
    for (auto* q : b->questionMarks) EXPECT_FALSE(q->activeSelf());
}

TEST_F(BottleColorMarksTest, SymbolsFollowTheWaterThroughPoursAndTapPours) {
    using WaterPuzzle::BottleType;
    struct Case {
        const char* name;
        WaterPuzzle::LevelData level;
        std::vector<std::pair<int, bool>> touches;  // bottle, on its tap
        int receiver;
        std::vector<int> after;  // the receiver's colours at the end, bottom first
    };
    // In the first case two blue join the one above yellow, giving Y 1, B 3. In the second the
    // receiver holds three units and has room for one, so only one of the two green moves. In the
    // third the tap lets out the bottom red into bottle 2, straight below bottle 0 on the walled
    // board.
    const Case cases[] = {
        {"two units onto the same colour", MakeLevel({{{{R, 1}, {B, 2}}}, {{{Y, 1}, {B, 1}}}}, 1), {{0, false}, {1, false}}, 1, {Y, B}},
        {"part of a layer into a bottle on the left", MakeLevel({{{{Y, 2}, {G, 1}}}, {{{R, 1}, {G, 2}}}}, 1), {{1, false}, {0, false}}, 0, {Y, G}},
        {"a tap pour from the bottom", MakeLevel({{{{R, 1}, {B, 1}}, BottleType::Tap}, {{{B, 2}}}, {{{R, 1}}}}, 1, true), {{0, true}}, 2, {R}},
    };
    // Switched on once for all the cases, because Play starts a new board without a CleanSlate.
    ColorAid::Toggle(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.level);
        for (auto [bottle, tap] : c.touches) {
            if (tap) board.TouchTap(bottle);
            else board.Touch(bottle);
        }
        int framesWithSymbols = 0, framesWithStreams = 0;
        for (int f = 0; f < 240; ++f) {
            testsupport::StepFrames(1);
            ExpectMarksOnTheirColours(board, "frame " + std::to_string(f));
            // The comparison is made before the addition, so a frame counts once however many
            // streams it shows.
            framesWithStreams += ExpectStreamMarksOnTheirColours("frame " + std::to_string(f)) > 0;
            if (HasFailure()) return;
            // This adds one for each bottle with a symbol, so it can exceed the number of frames;
            // the test only needs it to be above zero.
            for (int i = 0; i < board.Count(); ++i) framesWithSymbols += !MarksOf(board.Bottle(i)).empty();
        }
        std::vector<int> colours;
        for (const auto& layer : board.Bottle(c.receiver)->Layers) colours.push_back(layer.ColorIndex);
        EXPECT_EQ(colours, c.after) << board.Describe(c.receiver);
        const auto marks = MarksOf(board.Bottle(c.receiver));
        // The sizes must agree before the loop below indexes both lists together.
        ASSERT_EQ(marks.size(), c.after.size());
        for (size_t k = 0; k < marks.size(); ++k) EXPECT_EQ(marks[k].color, c.after[k]);
        EXPECT_GT(framesWithSymbols, 0);
        // The shortest pours here move one unit, about 30 frames of stream, so 20 leaves some
        // slack.
        EXPECT_GT(framesWithStreams, 20) << "the stream flows for half a second a unit";
    }
}

TEST_F(BottleColorMarksTest, AnArrivingLayerGetsItsSymbolOnlyOnceItHoldsWater) {
    Play(MakeLevel({{{{Y, 1}, {G, 2}}}, {{{R, 1}}}}, 1));
    ColorAid::Toggle(true);
    board.Touch(0);
    board.Touch(2);  // the empty bottle
    BottleController* target = board.Bottle(2);
    bool seen = false;
    for (int f = 0; f < 200 && !seen; ++f) {
        testsupport::StepFrames(1);
        const auto marks = MarksOf(target);
        // No symbol yet is no failure, since the water may still be on its way. The loop ends at
        // the first frame that has one, which is the moment to measure the layer.
        if (marks.empty()) continue;
        seen = true;
        EXPECT_EQ(marks[0].color, G);
        EXPECT_GT(target->Layers.back().Amount, 0.2f) << "the symbol waits until the layer can hold it";
    }
    // Without this the test would pass if no symbol ever came, as the checks in the loop would not
    // have run.
    EXPECT_TRUE(seen);
    ASSERT_TRUE(board.Settle());
    ASSERT_EQ(MarksOf(target).size(), 1u);
    EXPECT_EQ(MarksOf(target)[0].color, G);
}

}  // namespace
