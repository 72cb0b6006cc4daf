#pragma once
// The one content asset: every level, the palette, board tuning values, shop items, withdrawal
// tiers and the reward tables of the two challenge modes. Loaded once (PuzzleDatabaseJson.h) and
// read-only afterwards; tempIndexList is the only scratch member.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/ContentEntries.h"
#include "puzzle/LevelData.h"

namespace WaterPuzzle {

class PuzzleDatabase {
public:
    std::vector<WaterPuzzle::LevelData> LevelData;                 // main levels by level index
    std::vector<WaterPuzzle::LevelData> ChallengeLevelData;        // challenge levels in play order
    std::vector<WaterPuzzle::LevelData> NormalChallengeLevelData;  // normal challenges by index
    std::vector<engine::Color> Palette;                            // colour of each ColorIndex
    engine::Color PuzzleColor{0.5f, 0.5f, 0.5f, 1.0f};             // hidden layers of HideColor levels
    std::vector<float> CameraSize{6, 6, 6, 6, 6.5f, 7, 7, 7.8f};   // taken at ceil(bottles / 2)
    engine::Vec2 BottleSize{90, 320};
    engine::Vec2 ReferenceResolution{432, 768};
    engine::Vec2 BottleSizeEditor{34, 244};
    float BottleThicknessEditor = 4;
    float BottleTopSpaceEditor = 40;
    engine::Color BackgroundColorEditor = engine::Color::Black();
    std::vector<BottleSkinData> Skins;    // the first is a new player's skin
    std::vector<BgData> BackGrounds;      // the first is the default background
    std::vector<CapData> Caps;            // the first is the default cap
    mutable std::vector<int> tempIndexList;  // scratch of the random picks, not content
    mutable std::vector<CashRuleData> cashRules;  // withdrawal tiers; the game controller reloads them from the server
    std::vector<ChallengeRewardData> challengeRewardDatas;
    std::vector<int> challengeRedEnvelope{1, 2, 1, 2, 1, 1, 8};
    std::vector<int> normalChallengeUnlockLevel{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<std::string> previewImage;
    std::vector<std::string> previewDetailImage;

    // Nothing (nullptr) for an index below 0 or past the end; no wrap-around, no clamping.
    const WaterPuzzle::LevelData* GetLevel(int index) const;
    const WaterPuzzle::LevelData* GetChallengeLevel(int index) const;
    const WaterPuzzle::LevelData* GetNormalChallengeLevel(int index) const;

    // First entry whose Name equals name exactly, or nullptr.
    const BottleSkinData* GetSkinDataByName(std::string_view name) const;
    const BgData* GetBgDataByName(std::string_view name) const;
    const CapData* GetCapDataByName(std::string_view name) const;

    // List index of a random skin (background) whose name is not among the unlocked names (the
    // record's UnlockedBottleNames / UnlockBgNames), or -1 when the player owns them all. Without a
    // generator the engine's random source draws.
    int RandomGetUnlockBottleIndex(const std::vector<std::string>& unlockedBottleNames, std::mt19937& random) const;
    int RandomGetUnlockBgIndex(const std::vector<std::string>& unlockBgNames, std::mt19937& random) const;
    int RandomGetUnlockBottleIndex(const std::vector<std::string>& unlockedBottleNames) const;
    int RandomGetUnlockBgIndex(const std::vector<std::string>& unlockBgNames) const;

    // Content equality; the scratch list does not count.
    bool operator==(const PuzzleDatabase& other) const;
};

}  // namespace WaterPuzzle
