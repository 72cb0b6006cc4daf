#include "tools/levels/LevelBuilder.h"

#include <algorithm>
#include <vector>

#include "puzzle/ContentRules.h"

namespace WaterLevels {
namespace {

using WaterPuzzle::BottleData;
using WaterPuzzle::BottleType;
using WaterPuzzle::LevelData;
using WaterPuzzle::WaterLayer;

// A random choice of `count` distinct palette colours.
std::vector<int> PickColours(int count, LevelRandom& random) {
    std::vector<int> all(kPaletteColours);
    for (int i = 0; i < kPaletteColours; ++i) all[static_cast<std::size_t>(i)] = i;
    random.Shuffle(all);
    all.resize(static_cast<std::size_t>(count));
    return all;
}

// The units of all colours in pour order: each colour cut into pieces (more pieces the messier
// the plan), pieces shuffled together.
std::vector<int> MixedUnits(const std::vector<int>& colours, double fragmentation, LevelRandom& random) {
    static const std::vector<std::vector<int>> blocky{{2, 2}, {3, 1}, {2, 1, 1}};
    std::vector<std::vector<int>> pieces;
    for (int colour : colours) {
        const std::vector<int> split = random.Chance(fragmentation)
                                           ? std::vector<int>{1, 1, 1, 1}
                                           : blocky[static_cast<std::size_t>(random.Uniform(0, 2))];
        for (int size : split) pieces.push_back(std::vector<int>(static_cast<std::size_t>(size), colour));
    }
    random.Shuffle(pieces);
    std::vector<int> units;
    for (const auto& piece : pieces) units.insert(units.end(), piece.begin(), piece.end());
    return units;
}

// Bottle from units listed bottom first; neighbouring units of one colour form one layer. The
// level lists layers from the top down.
BottleData BottleFromUnits(std::vector<int>::const_iterator begin, std::vector<int>::const_iterator end) {
    std::vector<WaterLayer> bottomFirst;
    for (auto it = begin; it != end; ++it) {
        if (!bottomFirst.empty() && bottomFirst.back().ColorIndex == *it) bottomFirst.back().Amount += 1;
        else bottomFirst.emplace_back(1.0f, *it);
    }
    BottleData bottle;
    bottle.WaterLayers.assign(bottomFirst.rbegin(), bottomFirst.rend());
    return bottle;
}

bool FinishedFromStart(const BottleData& bottle) {
    return bottle.WaterLayers.size() == 1 && bottle.WaterLayers[0].Amount == static_cast<float>(WaterPuzzle::ContentRules::kBottleUnits);
}

// Cuts the units into bottles of the given sizes.
std::vector<BottleData> Fill(const std::vector<int>& units, const std::vector<int>& sizes) {
    std::vector<BottleData> bottles;
    auto it = units.cbegin();
    for (int size : sizes) {
        bottles.push_back(BottleFromUnits(it, it + size));
        it += size;
    }
    return bottles;
}

void Finish(LevelData& level, const LevelPlan& plan) {
    level.FullBottleCount = static_cast<int>(level.BottleData.size());
    level.EmptyBottleCount = plan.empties;
    level.playType = plan.playType;
    level.isNormalChallenge = plan.normalChallenge;
    level.restrictType = plan.restriction;
    level.TwoColorBlockCount = level.GetRealColorBlockCount(2);
    level.ThreeColorBlockCount = level.GetRealColorBlockCount(3);
}

std::optional<LevelData> BuildStandard(const LevelPlan& plan, LevelRandom& random) {
    const int locks = plan.shape == LevelShape::Locked ? plan.locks : 0;
    const std::vector<int> colours = PickColours(plan.colours + locks, random);
    const std::vector<int> mixed(colours.begin(), colours.begin() + plan.colours);
    const std::vector<int> units = MixedUnits(mixed, plan.fragmentation, random);
    LevelData level;
    level.BottleData = Fill(units, std::vector<int>(static_cast<std::size_t>(plan.colours), 4));
    for (const auto& bottle : level.BottleData)
        if (FinishedFromStart(bottle)) return std::nullopt;
    // Locked bottles hold one finished colour each: a locked bottle can never be poured from or
    // into, so it has to be done already.
    for (int k = 0; k < locks; ++k) {
        BottleData locked;
        locked.WaterLayers = {WaterLayer(4.0f, colours[static_cast<std::size_t>(plan.colours + k)])};
        locked.bottleType = BottleType::Lock;
        const int at = random.Uniform(0, static_cast<int>(level.BottleData.size()));
        level.BottleData.insert(level.BottleData.begin() + at, locked);
    }
    Finish(level, plan);
    return level;
}

// Tap boards are made backwards from a finished board: random un-pours and un-taps, each the
// exact reverse of a legal move, so the board that comes out can always be finished. Drawn at
// random, walled boards are hardly ever solvable.
class Unscrambler {
public:
    Unscrambler(int n, bool wall) : n_(n), half_(n / 2), wall_(wall), units_(static_cast<std::size_t>(n)) {}

    std::vector<int>& Bottle(int i) { return units_[static_cast<std::size_t>(i)]; }
    void SetTap(int i) { taps_.push_back(i); }

    struct Reverse {
        int from;    // bottle that received in the forward move
        int to;      // bottle that gave in the forward move
        int amount;
        bool tap;
    };

    std::vector<Reverse> Options() const {
        std::vector<Reverse> out;
        for (int t = 0; t < n_; ++t) {
            const auto& tb = units_[static_cast<std::size_t>(t)];
            if (tb.empty()) continue;
            const int colour = tb.back();
            const int run = TopRun(tb);
            for (int k = 1; k <= run; ++k) {
                // Before the forward move t was empty or showed the same colour.
                if (k == run && static_cast<int>(tb.size()) != k) continue;
                const bool targetWasFilled = static_cast<int>(tb.size()) == 4;
                for (int s = 0; s < n_; ++s) {
                    if (s == t || (wall_ && (s < half_) != (t < half_))) continue;
                    const auto& sb = units_[static_cast<std::size_t>(s)];
                    if (static_cast<int>(sb.size()) + k > 4) continue;
                    // The forward pour moves exactly k: the giver's layer was k units, or t filled up.
                    if (!sb.empty() && sb.back() == colour && !targetWasFilled) continue;
                    if (FinishedAfter(sb, colour, k)) continue;
                    out.push_back({t, s, k, false});
                }
                for (int s : taps_) {
                    if (s + half_ != t) continue;
                    const auto& sb = units_[static_cast<std::size_t>(s)];
                    if (static_cast<int>(sb.size()) + k > 4) continue;
                    if (!sb.empty() && sb.front() == colour && !targetWasFilled) continue;
                    if (FinishedAfter(sb, colour, k)) continue;
                    out.push_back({t, s, k, true});
                }
            }
        }
        return out;
    }

    void Apply(const Reverse& r) {
        auto& from = units_[static_cast<std::size_t>(r.from)];
        auto& to = units_[static_cast<std::size_t>(r.to)];
        const int colour = from.back();
        from.resize(from.size() - static_cast<std::size_t>(r.amount));
        if (r.tap) to.insert(to.begin(), static_cast<std::size_t>(r.amount), colour);
        else to.insert(to.end(), static_cast<std::size_t>(r.amount), colour);
    }

private:
    static int TopRun(const std::vector<int>& b) {
        int run = 1;
        while (run < static_cast<int>(b.size()) && b[b.size() - 1 - static_cast<std::size_t>(run)] == b.back()) ++run;
        return run;
    }
    // A giver that would be full of one colour ignores touches, so the forward move could not start.
    static bool FinishedAfter(const std::vector<int>& b, int colour, int k) {
        if (static_cast<int>(b.size()) + k != 4) return false;
        for (int u : b)
            if (u != colour) return false;
        return true;
    }

    int n_, half_;
    bool wall_;
    std::vector<std::vector<int>> units_;
    std::vector<int> taps_;
};

std::optional<LevelData> BuildTapped(const LevelPlan& plan, LevelRandom& random) {
    const int h = plan.rowSize;
    const int n = h * 2;
    if (plan.colours > n - 1 || plan.taps > h) return std::nullopt;
    const std::vector<int> colours = PickColours(plan.colours, random);
    Unscrambler board(n, true);
    std::vector<int> places(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) places[static_cast<std::size_t>(i)] = i;
    random.Shuffle(places);
    for (int c = 0; c < plan.colours; ++c) board.Bottle(places[static_cast<std::size_t>(c)]).assign(4, colours[static_cast<std::size_t>(c)]);
    std::vector<int> upper(static_cast<std::size_t>(h));
    for (int i = 0; i < h; ++i) upper[static_cast<std::size_t>(i)] = i;
    random.Shuffle(upper);
    std::vector<int> taps(upper.begin(), upper.begin() + plan.taps);
    for (int t : taps) board.SetTap(t);

    const int steps = static_cast<int>(plan.colours * (3 + 5 * plan.fragmentation));
    for (int k = 0; k < steps; ++k) {
        auto options = board.Options();
        if (options.empty()) break;
        std::vector<Unscrambler::Reverse> tapOptions;
        for (const auto& o : options)
            if (o.tap) tapOptions.push_back(o);
        const auto& pool = !tapOptions.empty() && random.Chance(0.4) ? tapOptions : options;
        board.Apply(pool[static_cast<std::size_t>(random.Uniform(0, static_cast<int>(pool.size()) - 1))]);
    }

    // Empty bottles have to come last on the board. Lower-row bottles without a tap above them
    // can trade places; everything else stays where it is.
    std::vector<int> freeLower;
    for (int i = h; i < n; ++i)
        if (std::find(taps.begin(), taps.end(), i - h) == taps.end()) freeLower.push_back(i);
    std::vector<std::vector<int>> filledFree, emptyFree;
    for (int i : freeLower) (board.Bottle(i).empty() ? emptyFree : filledFree).push_back(board.Bottle(i));
    std::size_t k = 0;
    for (auto& b : filledFree) board.Bottle(freeLower[k++]) = b;
    for (auto& b : emptyFree) board.Bottle(freeLower[k++]) = b;
    int filled = n;
    while (filled > 0 && board.Bottle(filled - 1).empty()) --filled;
    for (int i = 0; i < filled; ++i)
        if (board.Bottle(i).empty()) return std::nullopt;
    for (int t : taps)
        if (t >= filled) return std::nullopt;

    LevelData level;
    level.hasDividingWall = true;
    for (int i = 0; i < filled; ++i) {
        const auto& units = board.Bottle(i);
        BottleData bottle = BottleFromUnits(units.cbegin(), units.cend());
        if (FinishedFromStart(bottle)) return std::nullopt;
        if (std::find(taps.begin(), taps.end(), i) != taps.end()) bottle.bottleType = BottleType::Tap;
        level.BottleData.push_back(bottle);
    }
    LevelPlan shaped = plan;
    shaped.empties = n - filled;
    Finish(level, shaped);
    return level;
}

}  // namespace

std::optional<LevelData> BuildCandidate(const LevelPlan& plan, LevelRandom& random) {
    switch (plan.shape) {
    case LevelShape::Tutorial: return BuildTutorial();
    case LevelShape::Standard:
    case LevelShape::Locked: return BuildStandard(plan, random);
    case LevelShape::Tapped: return BuildTapped(plan, random);
    }
    return std::nullopt;
}

LevelData BuildTutorial() {
    LevelData level;
    level.FullBottleCount = 2;
    level.EmptyBottleCount = 0;
    for (int i = 0; i < 2; ++i) {
        BottleData bottle;
        bottle.WaterLayers = {WaterLayer(2.0f, 0)};
        level.BottleData.push_back(bottle);
    }
    level.TwoColorBlockCount = level.GetRealColorBlockCount(2);
    level.ThreeColorBlockCount = level.GetRealColorBlockCount(3);
    return level;
}

}  // namespace WaterLevels
