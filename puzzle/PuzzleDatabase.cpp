/*
 * Answers lookups in the loaded content by index or name, and picks random shop items the player
 * does not own yet. The getters pass their own list to the shared templates At and FindByName and
 * hand back pointers into it. Both kinds of random pick run through RandomLocked and share
 * tempIndexList, which they overwrite although they are const, so two picks on one database must
 * not run at the same time.
 */
#include "puzzle/PuzzleDatabase.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace WaterPuzzle {
namespace {

template <typename T>
const T* At(const std::vector<T>& list, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

template <typename T>
const T* FindByName(const std::vector<T>& list, std::string_view name) {
    for (const auto& entry : list)
        if (entry.Name == name) return &entry;
    return nullptr;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Collects the indexes of entries still locked, then draws one evenly. For names A, B, C with B
// unlocked, scratch is {0, 2} and a draw of 1 returns index 2.
template <typename T>
int RandomLocked(const std::vector<T>& list, const std::vector<std::string>& unlocked,
                 std::vector<int>& scratch, std::mt19937& random) {
    scratch.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!Contains(unlocked, list[i].Name)) scratch.push_back(static_cast<int>(i));
    // Has to come before the draw: with an empty scratch, size() - 1 would wrap around to the
    // largest size_t.
    if (scratch.empty()) return -1;
    std::uniform_int_distribution<std::size_t> pick(0, scratch.size() - 1);
    return scratch[pick(random)];
}

}  // namespace

const LevelData* PuzzleDatabase::GetLevel(int index) const { return At(LevelData, index); }
const LevelData* PuzzleDatabase::GetChallengeLevel(int index) const { return At(ChallengeLevelData, index); }
const LevelData* PuzzleDatabase::GetNormalChallengeLevel(int index) const {
    return At(NormalChallengeLevelData, index);
}

const BottleSkinData* PuzzleDatabase::GetSkinDataByName(std::string_view name) const { return FindByName(Skins, name); }
const BgData* PuzzleDatabase::GetBgDataByName(std::string_view name) const { return FindByName(BackGrounds, name); }
const CapData* PuzzleDatabase::GetCapDataByName(std::string_view name) const { return FindByName(Caps, name); }

int PuzzleDatabase::RandomGetUnlockBottleIndex(const std::vector<std::string>& unlockedBottleNames,
                                               std::mt19937& random) const {
    return RandomLocked(Skins, unlockedBottleNames, tempIndexList, random);
}

int PuzzleDatabase::RandomGetUnlockBgIndex(const std::vector<std::string>& unlockBgNames, std::mt19937& random) const {
    return RandomLocked(BackGrounds, unlockBgNames, tempIndexList, random);
}

int PuzzleDatabase::RandomGetUnlockBottleIndex(const std::vector<std::string>& unlockedBottleNames) const {
    // Passing a seeded generator to the other overload instead makes the pick repeatable.
    return RandomGetUnlockBottleIndex(unlockedBottleNames, engine::Random::Generator());
}

int PuzzleDatabase::RandomGetUnlockBgIndex(const std::vector<std::string>& unlockBgNames) const {
    return RandomGetUnlockBgIndex(unlockBgNames, engine::Random::Generator());
}

bool PuzzleDatabase::operator==(const PuzzleDatabase& o) const {
    // Compared member by member because a defaulted operator would include tempIndexList. A new
    // content member needs a term here, or two databases that differ in it count as equal.
    return LevelData == o.LevelData && ChallengeLevelData == o.ChallengeLevelData &&
           NormalChallengeLevelData == o.NormalChallengeLevelData && Palette == o.Palette &&
           PuzzleColor == o.PuzzleColor && CameraSize == o.CameraSize && BottleSize == o.BottleSize &&
           ReferenceResolution == o.ReferenceResolution && BottleSizeEditor == o.BottleSizeEditor &&
           BottleThicknessEditor == o.BottleThicknessEditor && BottleTopSpaceEditor == o.BottleTopSpaceEditor &&
           BackgroundColorEditor == o.BackgroundColorEditor && Skins == o.Skins && BackGrounds == o.BackGrounds &&
           Caps == o.Caps && cashRules == o.cashRules && challengeRewardDatas == o.challengeRewardDatas &&
           challengeRedEnvelope == o.challengeRedEnvelope &&
           normalChallengeUnlockLevel == o.normalChallengeUnlockLevel && previewImage == o.previewImage &&
           previewDetailImage == o.previewDetailImage;
}

}  // namespace WaterPuzzle
