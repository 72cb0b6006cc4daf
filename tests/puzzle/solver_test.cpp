// The solver against known boards, against a plain breadth-first search over the reference rules
// on many random small boards (walls, taps and locks included), and as autoplay would use it.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>

#include "puzzle/PuzzleDatabaseJson.h"
#include "puzzle/solver/BoardModel.h"
#include "tests/puzzle/SolverTestBoards.h"
#include "puzzle/solver/Solver.h"

using namespace WaterPuzzle;
using namespace WaterPuzzle::Solver;

namespace {

using namespace solvertest;

// Turns a board into a key for the set of seen states. Two units of colour 0 beside an empty
// bottle read "0x2,||"; the bar after each bottle keeps empty ones in place. Amounts are cut to
// whole numbers, so the key suits boards of whole units. Bottle types and the wall are left out
// because pours do not change them, which means keys are comparable within one search but not
// between different boards.
std::string BoardText(const Board& board) {
    std::string s;
    for (const auto& bottle : board.bottles) {
        for (const auto& layer : bottle.layers) s += std::to_string(layer.ColorIndex) + "x" + std::to_string(static_cast<int>(layer.Amount)) + ",";
        s += "|";
    }
    return s;
}

// Shortest solution length by plain breadth-first search, -1 when there is none.
int ShortestByBfs(const Board& start, bool allowTaps = true) {
    // States are marked as seen when queued, not when taken out, so no key enters the queue twice.
    std::set<std::string> seen{BoardText(start)};
    std::deque<std::pair<Board, int>> queue{{start, 0}};
    while (!queue.empty()) {
        // Copies the entry out, since pop_front destroys it on the next line. A reference binding
        // would dangle.
        auto [board, depth] = queue.front();
        queue.pop_front();
        // The queue hands out states in order of depth, so the first solved one has the shortest
        // solution.
        if (IsSolved(board)) return depth;
        for (const Move& move : LegalMoves(board)) {
            if (move.isTap && !allowTaps) continue;
            Board next = board;
            ApplyMove(next, move);
            if (seen.insert(BoardText(next)).second) queue.push_back({next, depth + 1});
        }
    }
    // The queue runs dry once the reachable states are used up, which proves that no solution
    // exists.
    return -1;
}

// Judges a solution by replaying it under the plain board rules instead of trusting the solver's
// own status. The ASSERT leaves just this helper, so a caller carries on after a failure and must
// not rely on the result being solved.
void ExpectValidSolution(const Board& board, const SolveResult& result) {
    ASSERT_EQ(result.status, SolveStatus::Solved);
    const auto replay = Replay(board, result.moves);
    EXPECT_TRUE(replay.legal) << "illegal move " << replay.failedMove;
    EXPECT_TRUE(replay.solved);
}

// Random board: `colours` colours of 4 units dropped into n bottles; optionally walled with taps
// in the upper row and a locked bottle under one of them.
Board RandomBoard(std::mt19937& random, int colours, int n, bool wall, bool lockUnderTap) {
    Board board;
    board.bottles.resize(static_cast<std::size_t>(n));
    board.hasDividingWall = wall;
    std::vector<int> units;
    // Four units of a colour fill one bottle exactly, so each colour can be completed.
    for (int c = 0; c < colours; ++c) units.insert(units.end(), 4, c);
    std::shuffle(units.begin(), units.end(), random);
    std::vector<int> fill(static_cast<std::size_t>(n), 0);
    for (int colour : units) {
        // Draws again until it hits a bottle with room. This ends only if the units fit on the
        // board, so callers must not ask for more colours than bottles.
        std::size_t i;
        do i = random() % static_cast<unsigned>(n);
        while (fill[i] == 4);
        ++fill[i];
        auto& layers = board.bottles[i].layers;
        // Adds to the top layer when the colour matches, so neighbouring layers differ in colour
        // as they do after a pour. Split layers of one colour would give the same water two
        // different keys in BoardText.
        if (!layers.empty() && layers.back().ColorIndex == colour) layers.back().Amount += 1;
        else layers.emplace_back(1.0f, colour);
    }
    if (wall) {
        board.bottles[0].type = BottleType::Tap;
        board.bottles[1].type = BottleType::Tap;
        // Bottle n / 2 + 1 lies under the tap of bottle 1: with six bottles that is 4. Water can
        // still reach it through the tap, although touches are refused.
        if (lockUnderTap) board.bottles[static_cast<std::size_t>(n / 2 + 1)].type = BottleType::Lock;
    }
    return board;
}

}  // namespace

TEST(SolverTest, TutorialIsOnePour) {
    Board board;
    board.bottles = {Bottle({{R, 2}}), Bottle({{R, 2}})};
    const SolveResult result = Solve(board);
    ExpectValidSolution(board, result);
    ASSERT_EQ(result.moves.size(), 1u);
    EXPECT_TRUE(result.optimal);
}

TEST(SolverTest, AlreadyFinishedBoardNeedsNoMove) {
    Board board;
    board.bottles = {Bottle({{R, 4}}), Bottle({})};
    const SolveResult result = Solve(board);
    EXPECT_EQ(result.status, SolveStatus::Solved);
    EXPECT_TRUE(result.moves.empty());
    // NextMove gives nothing both for a finished board and for an unsolvable one; callers that
    // must tell them apart need Solve or IsSolved.
    EXPECT_FALSE(NextMove(board).has_value());
}

TEST(SolverTest, KnownBoards) {
    struct Case {
        const char* name;
        Board board;
        int expected;  // shortest length, -1 unsolvable
    };
    Board swap;  // two colours crossed over, one empty bottle
    // Three pours: blue into the empty bottle, red onto the red left behind, then the two blues
    // together.
    swap.bottles = {Bottle({{R, 2}, {B, 2}}), Bottle({{B, 2}, {R, 2}}), Bottle({})};
    Board stuck;  // full, all tops differ, nowhere to pour
    stuck.bottles = {Bottle({{R, 1}, {B, 1}, {R, 1}, {B, 1}}), Bottle({{B, 1}, {R, 1}, {B, 1}, {R, 1}})};
    Board partial;  // a pour that completes nothing is still needed first
    // Blue goes to the empty bottle first, which frees the 3 red for the last red unit; then the
    // blue returns onto the other 3. No shorter way exists, though the first pour finishes
    // nothing.
    partial.bottles = {Bottle({{R, 3}, {B, 1}}), Bottle({{B, 3}, {R, 1}}), Bottle({})};
    Board lockedDone;  // a finished locked bottle stays as it is
    lockedDone.bottles = {Bottle({{G, 4}}, BottleType::Lock), Bottle({{R, 2}, {B, 2}}), Bottle({{B, 2}, {R, 2}}), Bottle({})};
    Board lockedMixed;  // a locked bottle that is not finished can never be
    // Two green units are shut in the locked bottle, so green can never be gathered in one place.
    lockedMixed.bottles = {Bottle({{G, 2}, {R, 2}}, BottleType::Lock), Bottle({{R, 2}, {G, 2}}), Bottle({}), Bottle({})};
    Board crossing;  // red must cross the wall: fine without it, impossible with it
    // Six bottles make rows of three. The red halves lie in bottles 0 and 3, one in each row.
    crossing.bottles = {Bottle({{R, 2}}), Bottle({{B, 4}}), Bottle({{G, 4}}), Bottle({{R, 2}}), Bottle({{Y, 4}}), Bottle({})};
    Board walled = crossing;
    walled.hasDividingWall = true;
    Board tapped = walled;  // the same with a tap above the red of the lower row
    // The tap of bottle 0 points at 0 + 6 / 2 = 3, exactly where the other red is, so it gets past
    // the wall in one move.
    tapped.bottles[0].type = BottleType::Tap;

    for (const Case& c : {Case{"swap", swap, 3}, Case{"stuck", stuck, -1}, Case{"partial", partial, 3},
                          Case{"lockedDone", lockedDone, 3}, Case{"lockedMixed", lockedMixed, -1}, Case{"crossing", crossing, 1},
                          Case{"walled", walled, -1}, Case{"tapped", tapped, 1}}) {
        SCOPED_TRACE(c.name);
        const SolveResult result = Solve(c.board);
        // Checks the expected length itself against the plain search, so a wrong number in the
        // table is not mistaken for a solver error.
        EXPECT_EQ(ShortestByBfs(c.board), c.expected);
        if (c.expected < 0) {
            EXPECT_EQ(result.status, SolveStatus::Unsolvable);
            EXPECT_TRUE(result.moves.empty());
            EXPECT_FALSE(NextMove(c.board).has_value());
        } else {
            ExpectValidSolution(c.board, result);
            EXPECT_EQ(static_cast<int>(result.moves.size()), c.expected);
            EXPECT_TRUE(result.optimal);
        }
    }
    // The pour has to cross the wall, and a tap is the one kind of move that can.
    EXPECT_TRUE(Solve(tapped).moves.at(0).isTap);
}

TEST(SolverTest, RefusesBoardsTheGameCannotHold) {
    Board big;
    big.bottles.resize(15);
    EXPECT_EQ(Solve(big).status, SolveStatus::Invalid);
    Board overfull;
    // 3 + 2 = 5 units, one more than a bottle holds.
    overfull.bottles = {Bottle({{R, 3}, {B, 2}}), Bottle({})};
    EXPECT_EQ(Solve(overfull).status, SolveStatus::Invalid);
    Board lowTap;  // the tap of the last bottle would pour past the end of the board
    // With two bottles the tap of bottle 1 would pour into 1 + 2 / 2 = 2, but the last index is 1.
    lowTap.bottles = {Bottle({{R, 4}}), Bottle({{B, 2}}, BottleType::Tap)};
    const SolveResult result = Solve(lowTap);
    EXPECT_EQ(result.status, SolveStatus::Invalid);
    // The message has to name the offending bottle by its zero-based index.
    EXPECT_NE(result.error.find("tap bottle 1"), std::string::npos);
}

TEST(SolverTest, MatchesBreadthFirstSearchOnRandomBoards) {
    struct Shape {
        int colours, bottles;
        bool wall, lock;
    };
    // The fixed seed keeps failures repeatable with one standard library. std::shuffle may order
    // the units differently in another one, so the boards, and the counts checked at the end, can
    // vary between platforms.
    std::mt19937 random(20240611);
    int solvable = 0, unsolvable = 0;
    // Six shapes with 40 boards each make 240. They stay at eight bottles or fewer because the
    // plain search visits all reachable states and grows quickly with the board.
    for (const Shape& shape : {Shape{3, 5, false, false}, Shape{4, 5, false, false}, Shape{4, 6, false, false},
                               Shape{4, 6, true, false}, Shape{5, 6, true, true}, Shape{5, 8, true, false}}) {
        for (int trial = 0; trial < 40; ++trial) {
            const Board board = RandomBoard(random, shape.colours, shape.bottles, shape.wall, shape.lock);
            // Prints the board with any failure below, so the case can be rebuilt by hand.
            SCOPED_TRACE(BoardText(board));
            const int shortest = ShortestByBfs(board);
            const SolveResult result = Solve(board);
            if (shortest < 0) {
                ++unsolvable;
                EXPECT_EQ(result.status, SolveStatus::Unsolvable);
            } else {
                ++solvable;
                ExpectValidSolution(board, result);
                // Compares lengths and not the moves themselves, since a board can have several
                // shortest solutions.
                EXPECT_EQ(static_cast<int>(result.moves.size()), shortest);
                EXPECT_TRUE(result.optimal);
            }
        }
    }
    // The sample must exercise both outcomes to mean anything.
    EXPECT_GT(solvable, 40);
    // Both bounds lie well below the 240 boards, but changing the shapes or the seed can upset the
    // balance.
    EXPECT_GT(unsolvable, 20);
}

TEST(SolverTest, WithoutTapsAWalledBoardMayBeStuck) {
    auto loaded = LoadPuzzleDatabaseFromFile(std::string(WATERSORT_TEST_FIXTURES) + "/small_database.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const LevelData& tap = loaded.value->LevelData[4];
    const SolveResult with = Solve(tap);
    ExpectValidSolution(BoardFromLevel(tap), with);
    EXPECT_TRUE(std::any_of(with.moves.begin(), with.moves.end(), [](const Move& m) { return m.isTap && m.source == 2 && m.target == 6; }));
    SolveOptions noTaps;
    noTaps.allowTaps = false;
    EXPECT_EQ(Solve(tap, noTaps).status, SolveStatus::Unsolvable);
    EXPECT_EQ(ShortestByBfs(BoardFromLevel(tap), false), -1);
}

TEST(SolverTest, EveryFixtureLevelIsSolvable) {
    auto loaded = LoadPuzzleDatabaseFromFile(std::string(WATERSORT_TEST_FIXTURES) + "/small_database.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    for (const auto* list : {&loaded.value->LevelData, &loaded.value->ChallengeLevelData,
                             &loaded.value->NormalChallengeLevelData})
        for (const LevelData& level : *list) ExpectValidSolution(BoardFromLevel(level), Solve(level));
}

TEST(SolverTest, NextMoveFinishesABoardFromAnyPointOfPlay) {
    std::mt19937 random(99);
    // Seven colours in nine bottles leave 36 - 28 = 8 units of free space. Boards are drawn until
    // one can be solved, as the rest of the test has nothing to play otherwise.
    Board board = RandomBoard(random, 7, 9, false, false);
    while (Solve(board).status != SolveStatus::Solved) board = RandomBoard(random, 7, 9, false, false);
    // Taken before the detour, so it measures the original board and serves below as the scale for
    // the move limit.
    const int shortest = static_cast<int>(Solve(board).moves.size());
    // Wander off the best line for a few moves (staying solvable), then let autoplay take over.
    for (int k = 0; k < 3; ++k) {
        const auto moves = LegalMoves(board);
        for (const Move& move : moves) {
            Board next = board;
            ApplyMove(next, move);
            // Plays the first legal move that keeps the board solvable, whether or not it helps.
            // Without this test the detour could end in a dead position that autoplay cannot
            // leave.
            if (Solve(next).status == SolveStatus::Solved) {
                board = next;
                break;
            }
        }
    }
    int played = 0;
    // Solves afresh from the current board on each turn and ends when no move comes back. That
    // also happens on a stuck board, hence the IsSolved check after the loop.
    while (auto move = NextMove(board)) {
        ASSERT_TRUE(IsLegal(board, *move));
        ApplyMove(board, *move);
        // Stops autoplay that pours back and forth without progress, which would otherwise loop
        // for good.
        ASSERT_LT(++played, 4 * shortest);
    }
    EXPECT_TRUE(IsSolved(board));
}

TEST(SolverTest, NextMoveUsesTheBoardAsItIsInPlay) {
    // Mid-flow amounts and an extra bottle added by the booster: the board has five bottles now.
    Board board;
    // The amounts stand for 2, 2 and 4 units after rounding, so the green bottle with 3.98 counts
    // as finished.
    board.bottles = {Bottle({{R, 2.03f}, {B, 1.97f}}), Bottle({{B, 2}, {R, 2}}), Bottle({{G, 3.98f}}), Bottle({{G, 0.02f}}),
                     Bottle({})};
    // Bottle 3 is emptied before solving, so the board is the crossed pair of two colours plus two
    // empty bottles and a finished one, which takes three pours.
    board.bottles[3].layers.clear();
    const SolveResult result = Solve(board);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moves.size(), 3u);
    ASSERT_TRUE(NextMove(board).has_value());
    // Autoplay must follow the same line as a full solve of the same board.
    EXPECT_EQ(*NextMove(board), result.moves.front());
}

TEST(SolverTest, SolutionTextRoundTrips) {
    const std::vector<Move> moves{{0, 1, false}, {2, 6, true}, {13, 12, false}};
    // Moves are joined by spaces, with zero-based indices and a T in front of a tap. Two-digit
    // indices such as 13>12 must survive the round trip.
    EXPECT_EQ(FormatSolution(moves), "0>1 T2>6 13>12");
    EXPECT_EQ(ParseSolution("0>1 T2>6 13>12"), moves);
    EXPECT_EQ(ParseSolution(""), std::vector<Move>{});
    // One bad part makes the whole parse fail. "0>1x" starts with a valid move, yet the leftover
    // letter must not be dropped silently.
    for (const char* bad : {"0-1", "0>", ">1", "T>1", "0>1x", "a>b"}) EXPECT_FALSE(ParseSolution(bad).has_value()) << bad;
}
