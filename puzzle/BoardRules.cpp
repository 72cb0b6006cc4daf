#include "puzzle/BoardRules.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace WaterPuzzle::Rules {

float RoundHalfEven(float value) {
    const float floorValue = std::floor(value);
    const float diff = value - floorValue;
    if (diff < 0.5f) return floorValue;
    if (diff > 0.5f) return floorValue + 1.0f;
    // Reached only for an exact half: 2.5 has the even floor 2 and stays there, 3.5 has the odd
    // floor 3 and goes to 4.
    return std::fmod(floorValue, 2.0f) == 0.0f ? floorValue : floorValue + 1.0f;
}

WaterLayer TopLayer(std::span<const WaterLayer> layers) { return layers.empty() ? WaterLayer(0, 0) : layers.back(); }

WaterLayer BottomLayer(std::span<const WaterLayer> layers) { return layers.empty() ? WaterLayer(0, 0) : layers.front(); }

float LayerTotal(std::span<const WaterLayer> layers) {
    float total = 0;
    for (const WaterLayer& layer : layers) total += layer.Amount;
    return total;
}

bool IsEmpty(const BottleFacts& b) { return b.layers.empty(); }
bool IsFull(const BottleFacts& b) { return std::fabs(b.total - kMaxAmount) <= kFullTolerance; }
bool IsDone(const BottleFacts& b) { return IsEmpty(b) || (IsFull(b) && b.layers.size() == 1); }
bool IsFinished(const BottleFacts& b) { return IsDone(b) && !IsEmpty(b); }

bool IsSolved(std::span<const BottleFacts> board) {
    return std::all_of(board.begin(), board.end(), [](const BottleFacts& b) { return IsDone(b); });
}

// One pass is enough: a repeated colour returns at once unless both bottles are full, so the
// fullness stored for the first one stays valid for later matches.
bool HasMoveLeft(std::span<const BottleFacts> board) {
    std::map<int, bool> seen;  // top colour -> the bottle showing it was full
    for (const BottleFacts& b : board) {
        if (IsEmpty(b)) return true;
        const int k = TopLayer(b.layers).ColorIndex;
        auto it = seen.find(k);
        if (it != seen.end()) {
            if (!IsFull(b) || !it->second) return true;
        } else {
            seen[k] = IsFull(b);
        }
    }
    return false;
}

// With 10 bottles h is 5, so places 4 and 5 lie on opposite sides while 5 and 9 share one.
bool CrossesWall(int a, int b, int count) {
    const int h = count / 2;
    return (a < h && h <= b) || (b < h && h <= a);
}

// With 6 bottles source 1 drains into 4, while source 3 would need 6 and gets -1.
int TapTarget(int source, int count) {
    const int target = source + count / 2;
    return source >= 0 && target < count ? target : -1;
}

namespace {
// The checks ordinary and tap pours share; `colour` is the giving layer's.
Refusal CommonChecks(const BottleFacts& s, const BottleFacts& t, bool sameBottle, int colour) {
    if (sameBottle || IsEmpty(s)) return Refusal::NoWater;
    if (IsFull(t)) return Refusal::TargetFull;
    if (!IsEmpty(t) && TopLayer(t.layers).ColorIndex != colour) return Refusal::ColorWrong;
    return Refusal::None;
}
}  // namespace

Refusal CheckPour(const BottleFacts& s, const BottleFacts& t, bool sameBottle, bool crossesWall) {
    Refusal why = CommonChecks(s, t, sameBottle, TopLayer(s.layers).ColorIndex);
    // The wall is judged last, so a full or wrongly coloured bottle across it is refused for that
    // reason instead.
    if (why == Refusal::None && crossesWall) return Refusal::Wall;
    return why;
}

Refusal CheckTap(const BottleFacts& s, const BottleFacts& t, bool sameBottle) {
    // A bottle gives or receives, never both at once, and a pour never lands in a bottle that is
    // flying: otherwise the ends of the two pours fight over its state and water. A lifted bottle
    // is still and takes the water where it is.
    if (!sameBottle && !t.still) return Refusal::TargetBusy;
    if (!sameBottle && !s.resting) return Refusal::GiverBusy;
    return CommonChecks(s, t, sameBottle, BottomLayer(s.layers).ColorIndex);
}

float PourAmount(const BottleFacts& s, const BottleFacts& t, bool viaTap) {
    const WaterLayer giving = viaTap ? BottomLayer(s.layers) : TopLayer(s.layers);
    // A giving layer of 2.98 rounds to 3, but a target booked at 2 has room for 2, so 2 units
    // move.
    return std::min(RoundHalfEven(giving.Amount), kMaxAmount - t.total);
}

TouchDecision DecideTouch(std::span<const BottleFacts> board, bool hasDividingWall, const Touch& touch) {
    TouchDecision d;
    const int n = static_cast<int>(board.size());
    if (touch.touched < 0 || touch.touched >= n) return d;
    const BottleFacts& t = board[static_cast<std::size_t>(touch.touched)];
    if (IsFinished(t) || IsSolved(board)) return d;
    if (!t.takesTouch) {
        // A bottle on its way home is touched by a player who means it: the touch waits for it.
        if (t.returning) d.result = TouchResult::Hold;
        return d;
    }
    if (touch.touched == touch.selected) {
        d.result = TouchResult::Deselect;
        return d;
    }
    if (t.type == BottleType::Lock) {
        d.result = TouchResult::Locked;
        return d;
    }

    if (touch.onTap) {
        const int i = std::clamp(touch.touchedPlace, 0, n - 1);
        const int j = TapTarget(i, n);
        d.result = TouchResult::TapRefused;
        d.why = Refusal::NoWater;
        if (j < 0) return d;
        const BottleFacts& s = board[static_cast<std::size_t>(i)];
        const BottleFacts& target = board[static_cast<std::size_t>(j)];
        // The bottle below is landing from its own pour: the tap drains into it once it is home.
        if (i != j && target.returning) {
            d.result = TouchResult::Hold;
            d.why = Refusal::None;
            return d;
        }
        d.why = CheckTap(s, target, i == j);
        if (d.why != Refusal::None) return d;
        d.result = TouchResult::TapPour;
        d.source = i;
        d.target = j;
        d.colorIndex = BottomLayer(s.layers).ColorIndex;
        d.amount = PourAmount(s, target, true);
        return d;
    }

    if (touch.selected >= 0 && touch.selected < n) {
        const BottleFacts& s = board[static_cast<std::size_t>(touch.selected)];
        // A lifted bottle a tap is filling gives nothing until its water has arrived.
        if (s.receiving) {
            d.result = TouchResult::Hold;
            return d;
        }
        const bool wall = hasDividingWall && CrossesWall(touch.touchedSide, touch.selectedSide, n);
        d.source = touch.selected;
        d.target = touch.touched;
        d.why = CheckPour(s, t, false, wall);
        if (d.why != Refusal::None) {
            d.result = TouchResult::Refused;
            return d;
        }
        d.result = TouchResult::Pour;
        d.colorIndex = TopLayer(s.layers).ColorIndex;
        d.amount = PourAmount(s, t, false);
        return d;
    }
    d.result = t.resting ? TouchResult::Select : TouchResult::NotLifted;
    return d;
}

void BookReceivingLayer(std::vector<WaterLayer>& target, int colorIndex) {
    // The new layer starts at zero: it shows the incoming colour to later checks before any water
    // arrives.
    if (target.empty() || target.back().ColorIndex != colorIndex) target.emplace_back(0.0f, colorIndex);
}

std::vector<float> ColourTotals(std::span<const BottleFacts> board) {
    std::vector<float> totals;
    for (const BottleFacts& b : board)
        for (const WaterLayer& layer : b.layers) {
            if (layer.ColorIndex < 0) continue;
            const auto c = static_cast<std::size_t>(layer.ColorIndex);
            // Grows the list on demand; colours skipped over read as 0.
            if (totals.size() <= c) totals.resize(c + 1, 0.0f);
            totals[c] += layer.Amount;
        }
    return totals;
}

}  // namespace WaterPuzzle::Rules
