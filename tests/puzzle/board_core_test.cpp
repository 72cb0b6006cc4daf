// The plain rules every player of the board asks: touches decided, pours sized, dead ends found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "board/BottlesManager.h"
#include "puzzle/BoardRules.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

namespace Rules = WaterPuzzle::Rules;
using Rules::Refusal;
using Rules::TouchResult;
using WaterPuzzle::BottleType;
using WaterPuzzle::WaterLayer;

namespace {

constexpr int R = 0, B = 1, G = 2;

// A bottle at rest or in one of the states a running pour gives it.
struct Def {
    std::vector<WaterLayer> layers;  // bottom first
    BottleType type = BottleType::Normal;
    enum State { Resting, Receiving, Moving, Returning, Shaking } state = Resting;
    float booked = -1;  // booked total; -1: what the layers hold
};

struct Board {
    std::vector<Def> defs;
    std::vector<Rules::BottleFacts> facts;
    explicit Board(std::vector<Def> s) : defs(std::move(s)) {
        for (const Def& def : defs) {
            Rules::BottleFacts f;
            f.layers = def.layers;
            f.total = def.booked >= 0 ? def.booked : Rules::LayerTotal(def.layers);
            f.type = def.type;
            f.still = def.state == Def::Resting || def.state == Def::Receiving || def.state == Def::Shaking;
            f.takesTouch = f.still && def.state != Def::Shaking;
            f.resting = def.state == Def::Resting || def.state == Def::Shaking;
            f.returning = def.state == Def::Returning;
            f.receiving = def.state == Def::Receiving;
            facts.push_back(f);
        }
    }
};

// Touched bottle, place and side all get the same index, which suits these cases because none of
// them needs the three to differ. A selection of -1 means that no bottle is lifted.
Rules::Touch TouchOn(int bottle, int selected = -1, bool onTap = false) {
    Rules::Touch t;
    t.touched = t.touchedPlace = t.touchedSide = bottle;
    t.selected = t.selectedSide = selected;
    t.onTap = onTap;
    return t;
}

struct TouchCase {
    std::string name;
    std::vector<Def> bottles;
    bool wall;
    Rules::Touch touch;
    TouchResult result;
    Refusal why;
    float amount;
};

TEST(BoardCoreTest, TouchDecisions) {
    const Def red3{{{3, R}}}, red2{{{2, R}}}, blue1red1{{{1, B}, {1, R}}}, empty{};
    const Def fullRed{{{4, R}}}, mixedFull{{{2, B}, {2, R}}};
    const std::vector<TouchCase> cases = {
        {"lift a resting bottle", {red3, red2}, false, TouchOn(0), TouchResult::Select, Refusal::None, 0},
        {"a receiving bottle is not lifted", {{{{1, R}}, BottleType::Normal, Def::Receiving}, red2}, false, TouchOn(0),
         TouchResult::NotLifted, Refusal::None, 0},
        {"lifted bottle touched again", {red3, red2}, false, TouchOn(0, 0), TouchResult::Deselect, Refusal::None, 0},
        {"a finished bottle ignores touches", {fullRed, red2}, false, TouchOn(0), TouchResult::Ignored, Refusal::None, 0},
        {"an empty bottle takes touches", {red3, empty}, false, TouchOn(1), TouchResult::Select, Refusal::None, 0},
        {"a moving bottle ignores touches", {{{{3, R}}, BottleType::Normal, Def::Moving}, red2}, false, TouchOn(0),
         TouchResult::Ignored, Refusal::None, 0},
        {"a shaking bottle ignores touches", {{{{3, R}}, BottleType::Normal, Def::Shaking}, red2}, false, TouchOn(0),
         TouchResult::Ignored, Refusal::None, 0},
        {"a lock keeps the selection", {red3, {{{1, B}}, BottleType::Lock}}, false, TouchOn(1, 0), TouchResult::Locked,
         Refusal::None, 0},
        {"three red onto two red moves two", {red3, red2}, false, TouchOn(1, 0), TouchResult::Pour, Refusal::None, 2},
        {"drifted 2.97 pours as 3", {{{{2.97f, R}}}, empty}, false, TouchOn(1, 0), TouchResult::Pour, Refusal::None, 3},
        {"onto a full bottle", {red3, mixedFull}, false, TouchOn(1, 0), TouchResult::Refused, Refusal::TargetFull, 0},
        {"onto another colour", {red3, {{{1, B}}}}, false, TouchOn(1, 0), TouchResult::Refused, Refusal::ColorWrong, 0},
        {"from an empty bottle", {empty, red2}, false, TouchOn(1, 0), TouchResult::Refused, Refusal::NoWater, 0},
        {"booked water counts: a target that will be full", {red3, {{{1, B}, {1, R}}, BottleType::Normal, Def::Receiving, 4}},
         false, TouchOn(1, 0), TouchResult::Refused, Refusal::TargetFull, 0},
        {"across the wall", {red3, empty, empty, red2}, true, TouchOn(3, 0), TouchResult::Refused, Refusal::Wall, 0},
        {"within a row of a walled board", {red3, red2, empty, empty}, true, TouchOn(1, 0), TouchResult::Pour,
         Refusal::None, 2},
        {"a tap drains its bottom layer into the bottle below",
         {{{{2, B}, {1, R}}, BottleType::Tap}, red3, {{{1, B}}}, empty}, true, TouchOn(0, -1, true), TouchResult::TapPour,
         Refusal::None, 2},
        {"a tap into a lifted bottle", {{{{2, B}}, BottleType::Tap}, red3, {{{1, B}}}, empty}, true, TouchOn(0, 2, true),
         TouchResult::TapPour, Refusal::None, 2},
        {"a tap into a lifted bottle of another colour", {{{{2, B}}, BottleType::Tap}, red3, {{{1, R}}}, empty}, true,
         TouchOn(0, 2, true), TouchResult::TapRefused, Refusal::ColorWrong, 0},
        {"a bottle flying home holds the touch", {red3, {{{1, R}}, BottleType::Normal, Def::Returning}}, false,
         TouchOn(1), TouchResult::Hold, Refusal::None, 0},
        {"a bottle flying home holds a touch meant to pour into it",
         {red3, {{{1, R}}, BottleType::Normal, Def::Returning}}, false, TouchOn(1, 0), TouchResult::Hold, Refusal::None, 0},
        {"a tap bottle draining home holds a touch on its tap",
         {{{{2, B}}, BottleType::Tap, Def::Returning}, red3, {{{1, B}}}, empty}, true, TouchOn(0, -1, true),
         TouchResult::Hold, Refusal::None, 0},
        {"a tap into a bottle flying home waits for it",
         {{{{2, B}}, BottleType::Tap}, red3, {{{1, B}}, BottleType::Normal, Def::Returning}, empty}, true,
         TouchOn(0, -1, true), TouchResult::Hold, Refusal::None, 0},
        {"a lifted bottle still receiving pours once its water is in",
         {{{{3, R}}, BottleType::Normal, Def::Receiving}, red2}, false, TouchOn(1, 0), TouchResult::Hold, Refusal::None, 0},
        {"a tap into a flying bottle",
         {{{{2, B}}, BottleType::Tap}, red3, {{{1, B}}, BottleType::Normal, Def::Moving}, empty}, true,
         TouchOn(0, -1, true), TouchResult::TapRefused, Refusal::TargetBusy, 0},
        {"a tap into a receiving bottle",
         {{{{2, B}}, BottleType::Tap}, red3, {{{1, B}}, BottleType::Normal, Def::Receiving}, empty}, true,
         TouchOn(0, -1, true), TouchResult::TapPour, Refusal::None, 2},
        {"a tap of a bottle still receiving",
         {{{{2, B}}, BottleType::Tap, Def::Receiving}, red3, {{{1, B}}}, empty}, true, TouchOn(0, -1, true),
         TouchResult::TapRefused, Refusal::GiverBusy, 0},
        {"a tap with another colour below", {{{{2, B}}, BottleType::Tap}, red3, blue1red1, empty}, true,
         TouchOn(0, -1, true), TouchResult::TapRefused, Refusal::ColorWrong, 0},
        {"a solved board takes no touch", {fullRed, empty}, false, TouchOn(1), TouchResult::Ignored, Refusal::None, 0},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.bottles);
        const auto d = Rules::DecideTouch(board.facts, c.wall, c.touch);
        EXPECT_EQ(d.result, c.result);
        EXPECT_EQ(d.why, c.why);
        if (c.result == TouchResult::Pour || c.result == TouchResult::TapPour) {
            EXPECT_FLOAT_EQ(d.amount, c.amount);
        }
    }
}

struct DeadEndCase {
    std::string name;
    std::vector<Def> bottles;
    bool moveLeft;
};

TEST(BoardCoreTest, DeadEnds) {
    // Without an empty bottle, a move needs two equal tops and room in one of the pair. Two full
    // bottles topped with red therefore count as a dead end. A bottle of 3 units topped with red
    // beside a full one topped with red does not, whichever of them comes first.
    const std::vector<DeadEndCase> cases = {
        {"an empty bottle always leaves a move", {{{{4, R}}}, {}}, true},
        {"all tops differ", {{{{2, G}, {1, R}}}, {{{2, B}}}, {{{3, G}}}}, false},
        {"two full bottles of one top colour", {{{{4, R}}}, {{{2, B}, {2, R}}, BottleType::Normal, Def::Resting, 4}}, false},
        // A full bottle later can still pour into the room of the earlier one.
        {"room in an earlier bottle, a full one later", {{{{2, G}, {1, R}}}, {{{1, B}, {3, R}}}, {{{3, G}}}}, true},
        {"room in a later bottle", {{{{1, B}, {3, R}}}, {{{2, G}, {1, R}}}, {{{3, G}}}}, true},
    };
    for (const DeadEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.bottles);
        EXPECT_EQ(Rules::HasMoveLeft(board.facts), c.moveLeft);
    }
}

TEST(BoardCoreTest, RoundingAndWall) {
    // A tie goes to the even neighbour: 2.5 drops to 2 while 3.5 rises to 4.
    EXPECT_EQ(Rules::RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(Rules::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(Rules::RoundHalfEven(0.49f), 0.0f);
    // Eight bottles split into rows 0..3 and 4..7, so 1 and 5 lie on different sides and 1 and 2
    // on the same one.
    EXPECT_TRUE(Rules::CrossesWall(1, 5, 8));
    EXPECT_FALSE(Rules::CrossesWall(1, 2, 8));
    // The bottle below is half the board further on: 2 + 4 = 6. Bottle 4 is already in the lower
    // row and has nothing below it, hence -1.
    EXPECT_EQ(Rules::TapTarget(2, 8), 6);
    EXPECT_EQ(Rules::TapTarget(4, 8), -1);
}

// The game's board reports the same dead end once the pour that made it has ended.
TEST(BoardCoreTest, GameBoardSeesAFullBottleLaterPouringIntoEarlierRoom) {
    testsupport::CleanSlate();
    int noSteps = 0;
    auto deadEnd = Events::OnNoSteps.Listen([&](bool) { ++noSteps; });
    testsupport::BoardHarness board;
    // Bottle 3's blue goes onto bottle 2; then bottle 0 shows red with room and bottle 1 a full
    // bottle with red on top: a move is left, so no dead end is reported.
    board.Start(testsupport::MakeDatabase({testsupport::MakeLevel(
                    {{{{G, 2}, {R, 1}}}, {{{B, 1}, {R, 3}}}, {{{G, 1}, {B, 1}}}, {{{G, 1}, {B, 1}}}}, 0)}),
                0);
    board.Touch(3);
    board.Touch(2);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Describe(2), "2:1.00 1:2.00");
    EXPECT_EQ(noSteps, 0);
    EXPECT_TRUE(BottlesManager::ContainsDuplicate(BottlesManager::bottleControllers));
}

}  // namespace
