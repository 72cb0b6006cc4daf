#include "tools/levels/DifficultyCurve.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/StaticContent.h"

namespace WaterLevels {
namespace {

using WaterPuzzle::RestrictType;

constexpr int kRampEnd = 650;  // main level index where the colour count reaches its top

// 0 at the start, 1 at the end of the ramp; rises fast early, slowly later.
double Ramp(int index) { return std::pow(std::min(1.0, index / static_cast<double>(kRampEnd)), 0.6); }

// The ramp with an easier level every tenth.
double Difficulty(int index) { return index % 10 == 0 ? Ramp(index) * 0.6 : Ramp(index); }

// A standard plan at a difficulty 0..1; `extra` lengthens solutions past the ramp.
LevelPlan StandardPlan(double d, double extra = 0) {
    LevelPlan plan;
    plan.colours = std::clamp(3 + static_cast<int>(std::lround(9.0 * d)), 3, 12);
    plan.empties = 2;
    plan.fragmentation = std::clamp(0.1 + 0.9 * d, 0.0, 1.0);
    plan.targetLength = plan.colours * (1.1 + 2.0 * plan.fragmentation) + extra;
    return plan;
}

LevelPlan TappedPlan(double d) {
    LevelPlan plan;
    plan.shape = LevelShape::Tapped;
    plan.playType = PlayType::Tap;
    plan.rowSize = std::clamp(3 + static_cast<int>(std::lround(3.0 * d)), 3, 6);
    plan.colours = plan.rowSize * 2 - 2;  // two bottles of room; the scramble decides where
    plan.taps = d < 0.45 ? 1 : 2;
    plan.fragmentation = std::clamp(0.2 + 0.8 * d, 0.0, 1.0);
    plan.targetLength = 0;
    return plan;
}

}  // namespace

LevelPlan MainLevelPlan(int index) {
    if (index == 0) {
        LevelPlan plan;
        plan.shape = LevelShape::Tutorial;
        return plan;
    }
    // The first handful teach the pour: two or three colours in big blocks.
    if (index < 6) {
        LevelPlan plan;
        plan.colours = index < 3 ? 2 : 3;
        plan.empties = index < 2 ? 1 : 2;
        plan.fragmentation = 0;
        plan.targetLength = plan.colours * 1.1;
        return plan;
    }
    const double d = Difficulty(index);
    // Past the ramp the colours stay at the top and solutions grow a little longer.
    const double extra = index > kRampEnd ? 3.0 * (index - kRampEnd) / 350.0 : 0.0;
    if (index >= kFirstTapLevel && (index == kFirstTapLevel || index % 11 == 3)) {
        return TappedPlan(index == kFirstTapLevel ? 0.0 : d);
    }
    if (index >= kFirstLockedLevel && index % 13 == 9) {
        LevelPlan plan = StandardPlan(d * 0.9, extra);
        plan.shape = LevelShape::Locked;
        plan.playType = PlayType::Lock;
        plan.locks = d > 0.6 ? 2 : 1;
        plan.colours = std::min(plan.colours, std::min(12 - plan.locks, 14 - plan.empties - plan.locks));
        plan.targetLength = plan.colours * (1.1 + 2.0 * plan.fragmentation) + extra;
        return plan;
    }
    if (index >= kFirstHiddenLevel && index % 8 == 4) {
        // Hidden layers make a board harder to read; keep the board itself a notch easier.
        LevelPlan plan = StandardPlan(d * 0.85, extra);
        plan.playType = PlayType::HideColor;
        return plan;
    }
    return StandardPlan(d, extra);
}

LevelPlan ChallengeLevelPlan(int index) {
    // Each challenge plays like a main level somewhat ahead of where its player is likely to be.
    const int like = std::min(60 + 10 * index, 900);
    LevelPlan plan = StandardPlan(Ramp(like));
    if (index % 4 == 3) plan.playType = PlayType::HideColor;
    static const RestrictType cycle[] = {RestrictType::Time, RestrictType::Steps, RestrictType::Bottles};
    plan.restriction = cycle[index % 3];
    return plan;
}

LevelPlan NormalChallengePlan(int index) {
    static const RestrictType restrictions[kNormalChallenges] = {
        RestrictType::Bottles, RestrictType::Time,  RestrictType::Steps, RestrictType::Bottles, RestrictType::Time,
        RestrictType::Steps,   RestrictType::Bottles, RestrictType::Time, RestrictType::Steps};
    const int unlock = NormalChallengeUnlockLevels()[static_cast<std::size_t>(index)];
    LevelPlan plan;
    // The first one teaches tap bottles (the guide explains them there); two later ones use them again.
    if (index == 0) plan = TappedPlan(0.0);
    else if (index == 3 || index == 6) plan = TappedPlan(Ramp(unlock + 20));
    else plan = StandardPlan(Ramp(unlock + 20));
    plan.restriction = restrictions[index];
    plan.normalChallenge = true;
    return plan;
}

}  // namespace WaterLevels
