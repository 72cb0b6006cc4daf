/*
 * Fills the fixed, non-level part of a puzzle database by writing into the object the caller
 * passes in. Lists built entry by entry are cleared first and the others are assigned whole, so a
 * repeated call gives the same contents, not doubled lists. Shop items and challenge previews
 * build their image names from their list index, so the order of entries decides which pictures
 * they use.
 */
#include "tools/levels/StaticContent.h"

#include <array>
#include <string>

#include "tools/levels/ContentPalette.h"

namespace WaterLevels {

const std::vector<int>& NormalChallengeUnlockLevels() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Its nine entries match kNormalChallenges, which sizes the preview lists below; change
    // the two together.
    static const std::vector<int> levels{10, 15, 20, 30, 40, 55, 70, 85, 100};
    return levels;
}

void FillTables(WaterPuzzle::PuzzleDatabase& db) {
    db.Palette = PaletteColors();
    db.PuzzleColor = HiddenColor();
    db.CameraSize = {6, 6, 6, 6, 6.5f, 7, 7, 7.8f};
    db.BottleSize = {90, 320};
    db.ReferenceResolution = {432, 768};
    db.BottleSizeEditor = {34, 244};
    db.BottleThicknessEditor = 4;
    db.BottleTopSpaceEditor = 40;
    db.BackgroundColorEditor = engine::Color::Black();

    // Each of the three lists needs kShopItems names. A shorter initializer still compiles and
    // leaves null pointers at the end.
    static const std::array<const char*, kShopItems> skinNames{"default", "Crystal", "Flask", "Potion", "Tube", "Jar"};
    static const std::array<const char*, kShopItems> bgNames{"default", "Ocean", "Forest", "Sunset", "Night", "Candy"};
    static const std::array<const char*, kShopItems> capNames{"default", "Cork", "Gold", "Ribbon", "Star", "Crown"};
    db.Skins.clear();
    db.BackGrounds.clear();
    db.Caps.clear();
    for (int i = 0; i < kShopItems; ++i) {
        const std::string n = std::to_string(i);
        // Index 2, for example, pairs "Flask" with skin_2_bottle.png, skin_2_water.png and
        // skin_2_shop.png.
        db.Skins.push_back({skinNames[static_cast<std::size_t>(i)], "skin_" + n + "_bottle.png", "skin_" + n + "_water.png",
                            "skin_" + n + "_shop.png"});
        db.BackGrounds.push_back({bgNames[static_cast<std::size_t>(i)], "bg_" + n + ".png", "bg_" + n + "_shop.png",
                                  SpriteDrawMode::Sliced});
        db.Caps.push_back({capNames[static_cast<std::size_t>(i)], "cap_" + n + ".png", "cap_" + n + "_shop.png",
                           SpriteDrawMode::Simple});
    }

    // The desktop build's canned tiers. levellimit is kept as the game holds it: the server's
    // value minus 1.
    db.cashRules = {{1, 30, 1, 3, 4}, {2, 30, 1, 14, 9}, {3, 30, 1, 14, 9}, {4, 30, 1, 14, 9}};

    // Slots 1-6 of each week show a bottle or an undo icon with a count; the seventh slot has its
    // own picture, so the skin and background rewards sit there.
    using RT = RewardType;
    // Fourteen entries, matching kChallengeRewards; the item rewards land at indexes 6 and 13.
    db.challengeRewardDatas = {
        {RT::Bottle, 1}, {RT::UndoTime, 2}, {RT::Bottle, 2}, {RT::UndoTime, 3}, {RT::Bottle, 2}, {RT::UndoTime, 3},
        {RT::BottleSkin, 1},
        {RT::Bottle, 2}, {RT::UndoTime, 3}, {RT::Bottle, 3}, {RT::UndoTime, 4}, {RT::Bottle, 3}, {RT::UndoTime, 5},
        {RT::Background, 1},
    };
    db.challengeRedEnvelope = {1, 2, 1, 2, 1, 1, 8};
    db.normalChallengeUnlockLevel = NormalChallengeUnlockLevels();
    db.previewImage.clear();
    db.previewDetailImage.clear();
    for (int i = 0; i < kNormalChallenges; ++i) {
        db.previewImage.push_back("preview_" + std::to_string(i) + ".png");
        db.previewDetailImage.push_back("preview_" + std::to_string(i) + "_detail.png");
    }
}

}  // namespace WaterLevels
