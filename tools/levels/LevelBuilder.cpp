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

std::optional<LevelData> BuildTapped(const LevelPlan& plan, LevelRandom& random) {
    const int n = plan.rowSize * 2;
    const int filled = n - plan.empties;
    if (filled <= plan.rowSize || plan.colours * 4 > filled * 4) return std::nullopt;
    const std::vector<int> colours = PickColours(plan.colours, random);
    const std::vector<int> units = MixedUnits(colours, plan.fragmentation, random);
    // Start from full bottles and take the spare room out of random ones, so bottles of both rows
    // may start part-filled.
    std::vector<int> sizes(static_cast<std::size_t>(filled), 4);
    for (int spare = filled * 4 - plan.colours * 4; spare > 0;) {
        auto& size = sizes[static_cast<std::size_t>(random.Uniform(0, filled - 1))];
        if (size > 1) {
            --size;
            --spare;
        }
    }
    LevelData level;
    level.BottleData = Fill(units, sizes);
    level.hasDividingWall = true;
    std::vector<int> upper(static_cast<std::size_t>(plan.rowSize));
    for (int i = 0; i < plan.rowSize; ++i) upper[static_cast<std::size_t>(i)] = i;
    random.Shuffle(upper);
    for (int k = 0; k < plan.taps; ++k) {
        auto& bottle = level.BottleData[static_cast<std::size_t>(upper[static_cast<std::size_t>(k)])];
        // A finished tap bottle ignores touches on its tap; a one-layer one has nothing to sort.
        if (bottle.WaterLayers.size() < 2) return std::nullopt;
        bottle.bottleType = BottleType::Tap;
    }
    for (const auto& bottle : level.BottleData)
        if (FinishedFromStart(bottle)) return std::nullopt;
    Finish(level, plan);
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
