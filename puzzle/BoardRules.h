#pragma once
// The board's rules in one plain model: may a touch pour, tap or is it refused and why, how much
// a pour moves, when a bottle or the board is done and when no move is left. No engine objects:
// the game's board, the solver and the rules runner all ask these functions, so the rules exist
// once. Callers describe their bottles as BottleFacts.
#include <span>
#include <vector>

#include "puzzle/PlayTypes.h"
#include "puzzle/WaterLayer.h"

namespace WaterPuzzle::Rules {

inline constexpr float kMaxAmount = 4.0f;
inline constexpr float kFullTolerance = 0.01f;
// A giving layer left with this much or less after a timed flow is drift, not water: it goes.
inline constexpr float kDrainedLayer = 0.5f;

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4): timed flows leave layers a
// little off whole units, and pours always move whole units.
float RoundHalfEven(float value);

// What the rules read of one bottle.
struct BottleFacts {
    std::span<const WaterLayer> layers;  // bottom first
    float total = 0;                     // booked total: what it holds once running pours end
    BottleType type = BottleType::Normal;
    bool still = true;       // not flying or pouring out: resting or receiving
    bool takesTouch = true;  // still and not shaking
    bool resting = true;     // neither giving nor receiving water: it can be lifted or drain via its tap
    bool returning = false;  // flying home after its pour: it lands within a move's time
    bool receiving = false;  // water is still flowing into it
};

WaterLayer TopLayer(std::span<const WaterLayer> layers);     // (0, 0) when empty
WaterLayer BottomLayer(std::span<const WaterLayer> layers);  // (0, 0) when empty
float LayerTotal(std::span<const WaterLayer> layers);

bool IsEmpty(const BottleFacts& b);
bool IsFull(const BottleFacts& b);
// Empty, or full and holding a single layer.
bool IsDone(const BottleFacts& b);
// Done and not empty: touches on it are ignored.
bool IsFinished(const BottleFacts& b);
bool IsSolved(std::span<const BottleFacts> board);
// True while some move may still exist: an empty bottle, or two bottles showing the same top
// colour of which one has room. Locks, taps and the wall are not looked at.
bool HasMoveLeft(std::span<const BottleFacts> board);

// Why a pour is refused.
enum class Refusal {
    None,
    NoWater,      // the giver is the target itself or is empty
    TargetFull,
    ColorWrong,   // the target's top colour is not the moving colour
    Wall,         // an ordinary pour across the dividing wall
    TargetBusy,   // a tap pour into a bottle that is flying or pouring
    GiverBusy,    // a tap pour from a bottle still receiving water
};

// Between rows of a walled board of `count` bottles (the upper row is the first count / 2).
bool CrossesWall(int a, int b, int count);
// The bottle a tap of bottle `source` drains into (the same column of the lower row), -1 when
// the board has none there.
int TapTarget(int source, int count);

Refusal CheckPour(const BottleFacts& s, const BottleFacts& t, bool sameBottle, bool crossesWall);
Refusal CheckTap(const BottleFacts& s, const BottleFacts& t, bool sameBottle);
// Whole units the pour moves: the rounded giving layer (top, or bottom for a tap), at most the
// room the target has left.
float PourAmount(const BottleFacts& s, const BottleFacts& t, bool viaTap);

// One touch on the board. Indices are board order; the places are the board positions the
// bottles stand on (as the board finds them), which decide tap columns and wall sides.
struct Touch {
    int touched = -1;
    int selected = -1;  // the lifted bottle, -1 for none
    bool onTap = false;
    int touchedPlace = -1;   // first board index at the touched bottle's place
    int touchedSide = -1;    // last board index at the touched bottle's place (wall side)
    int selectedSide = -1;   // the same for the lifted bottle
};

enum class TouchResult {
    Ignored,     // nothing hit, a finished bottle, a done board, a shaking or moving bottle
    Deselect,    // the lifted bottle touched again
    Locked,      // a locked bottle: nothing changes, a selection stays
    TapPour,
    TapRefused,
    Pour,
    Refused,     // the touched bottle shakes and the selection drops
    Select,
    NotLifted,   // a receiving bottle is touched with nothing lifted: it cannot be picked up
    // Not yet: the touched bottle (or the one its tap drains into) is flying home, or the lifted
    // bottle would pour while water still flows into it. The touch is taken as soon as that
    // bottle is back.
    Hold,
};

struct TouchDecision {
    TouchResult result = TouchResult::Ignored;
    Refusal why = Refusal::None;
    int source = -1, target = -1;
    int colorIndex = 0;
    float amount = 0;
};

TouchDecision DecideTouch(std::span<const BottleFacts> board, bool hasDividingWall, const Touch& touch);

// Bookkeeping of a booked pour on the receiving layers: a layer of the moving colour goes on
// top unless the top already has it.
void BookReceivingLayer(std::vector<WaterLayer>& target, int colorIndex);

// Units of each colour on the board (index = colour); what no pour may change.
std::vector<float> ColourTotals(std::span<const BottleFacts> board);

}  // namespace WaterPuzzle::Rules
