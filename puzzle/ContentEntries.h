#pragma once
// Shop items, withdrawal tiers and challenge rewards of the puzzle database. Sprites are file
// names under content/sprites/; the renderer resolves them.
#include <cstdint>
#include <string>

#include "puzzle/PlayTypes.h"

// How a sprite is drawn: 0 simple, 1 nine-sliced, 2 tiled.
enum class SpriteDrawMode : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2 };

struct BottleSkinData {
    std::string Name = "default";  // key in the player's record
    std::string BottleSprite;
    std::string WaterSprite;       // also the mask shape of the surface wave
    std::string SkinInShopSprite;

    bool operator==(const BottleSkinData&) const = default;
};

struct BgData {
    std::string Name = "default";
    std::string BgSprite;
    std::string BgInShopSprite;
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;

    bool operator==(const BgData&) const = default;
};

struct CapData {
    std::string Name = "default";
    std::string CapSprite;
    std::string CapInShopSprite;
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;  // not read by the game

    bool operator==(const CapData&) const = default;
};

// One withdrawal tier. cash is in hundredths of the currency unit.
struct CashRuleData {
    std::int32_t degree = 0;
    std::int32_t cash = 0;
    std::int32_t logindaylimit = 0;
    std::int32_t videonumlimiit = 0;
    std::int32_t levellimit = 0;

    bool operator==(const CashRuleData&) const = default;
};

struct ChallengeRewardData {
    ::RewardType RewardType = ::RewardType::Bottle;
    std::int32_t RewardIndex = 1;  // a count for Bottle and UndoTime, a list index otherwise

    bool operator==(const ChallengeRewardData&) const = default;
};
