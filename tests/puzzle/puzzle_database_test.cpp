// Level data types and database lookups: defaults of new assets, bounds of the level lists, name
// lookups, block counts, the layer's log text and the random picks of locked items.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/core/Random.h"
#include "puzzle/PuzzleDatabase.h"

using namespace WaterPuzzle;

namespace {

// Uses the step count as a tag: the lookup tests read it back to learn which list and which entry
// a pointer came from.
LevelData LevelWithSteps(int steps) {
    LevelData level;
    level.steps = steps;
    return level;
}

// Gives each list its own range of tags: 0 to 2, 10 to 12 and 20 to 22. A getter that reads the
// wrong list or is off by one then shows up as a wrong step count.
PuzzleDatabase ThreeOfEach() {
    PuzzleDatabase db;
    for (int i = 0; i < 3; ++i) {
        db.LevelData.push_back(LevelWithSteps(i));
        db.ChallengeLevelData.push_back(LevelWithSteps(10 + i));
        db.NormalChallengeLevelData.push_back(LevelWithSteps(20 + i));
    }
    return db;
}

}  // namespace

TEST(PuzzleDatabaseTest, NewAssetsTakeTheirDefaults) {
    const LevelData level;
    EXPECT_EQ(level.FullBottleCount, 2);
    EXPECT_EQ(level.EmptyBottleCount, 2);
    EXPECT_EQ(level.restrictType, RestrictType::None);
    EXPECT_EQ(level.playType, PlayType::Default);
    EXPECT_FALSE(level.hasDividingWall);
    EXPECT_TRUE(level.BottleData.empty());
    const ChallengeLevelData challenge;
    EXPECT_EQ(challenge.FullBottleCount, 2);
    EXPECT_EQ(challenge.restrictType, RestrictType::None);
    EXPECT_EQ(ChallengeRewardData{}.RewardIndex, 1);
    EXPECT_EQ(ChallengeRewardData{}.RewardType, RewardType::Bottle);
    EXPECT_EQ(BottleSkinData{}.Name, "default");
    EXPECT_EQ(BgData{}.Name, "default");
    EXPECT_EQ(CapData{}.Name, "default");
    EXPECT_EQ(BottleData{}.bottleType, BottleType::Normal);

    const PuzzleDatabase db;
    // The float lists are compared exactly, which works because 6.5f and 7.8f are the same
    // literals on both sides once stored as float. Writing 7.8 as a computed value here could
    // differ in the last bit.
    EXPECT_EQ(db.CameraSize, (std::vector<float>{6, 6, 6, 6, 6.5f, 7, 7, 7.8f}));
    EXPECT_EQ(db.BottleSize, engine::Vec2(90, 320));
    EXPECT_EQ(db.ReferenceResolution, engine::Vec2(432, 768));
    EXPECT_EQ(db.challengeRedEnvelope, (std::vector<int>{1, 2, 1, 2, 1, 1, 8}));
    EXPECT_EQ(db.normalChallengeUnlockLevel, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(db.BackgroundColorEditor, engine::Color::Black());
}

TEST(PuzzleDatabaseTest, LevelListsYieldNothingOutsideTheirBounds) {
    const PuzzleDatabase db = ThreeOfEach();
    // Holds a pointer to a getter, so one loop puts the three lookups through the same checks. All
    // three must keep this signature, const and returning a const LevelData pointer, or the table
    // no longer compiles.
    struct List {
        const LevelData* (PuzzleDatabase::*get)(int) const;
        int firstSteps;
    };
    for (const List& list : {List{&PuzzleDatabase::GetLevel, 0}, List{&PuzzleDatabase::GetChallengeLevel, 10},
                             List{&PuzzleDatabase::GetNormalChallengeLevel, 20}}) {
        // With three entries the valid indices are 0 to 2, so -1 and 3 are the nearest misses on
        // either side. Both must give null instead of reading past the list.
        EXPECT_EQ((db.*list.get)(-1), nullptr);
        EXPECT_EQ((db.*list.get)(3), nullptr);
        // ASSERT rather than EXPECT, because the next line dereferences the pointer and a null
        // would crash the test run.
        ASSERT_NE((db.*list.get)(0), nullptr);
        EXPECT_EQ((db.*list.get)(0)->steps, list.firstSteps);
        ASSERT_NE((db.*list.get)(2), nullptr);
        // The last entry carries the list's first tag plus 2, for example 12 for the challenge
        // list.
        EXPECT_EQ((db.*list.get)(2)->steps, list.firstSteps + 2);
    }
    // In an empty list even index 0 is out of bounds.
    EXPECT_EQ(PuzzleDatabase{}.GetLevel(0), nullptr);
}

TEST(PuzzleDatabaseTest, NameLookupsTakeTheFirstExactMatch) {
    PuzzleDatabase db;
    // Names may repeat. The two Flask entries differ in their sprite, so the sprite tells which of
    // them a lookup returned; the backgrounds and caps below use the same trick.
    db.Skins = {{"default", "a.png", "", ""}, {"Flask", "b.png", "", ""}, {"Flask", "c.png", "", ""}};
    db.BackGrounds = {{"Ocean", "o1.png", "", SpriteDrawMode::Sliced}, {"Ocean", "o2.png", "", SpriteDrawMode::Tiled}};
    db.Caps = {{"Cork", "k1.png", "", SpriteDrawMode::Simple}, {"Cork", "k2.png", "", SpriteDrawMode::Simple}};

    ASSERT_NE(db.GetSkinDataByName("Flask"), nullptr);
    EXPECT_EQ(db.GetSkinDataByName("Flask")->BottleSprite, "b.png");
    ASSERT_NE(db.GetBgDataByName("Ocean"), nullptr);
    EXPECT_EQ(db.GetBgDataByName("Ocean")->BgSprite, "o1.png");
    ASSERT_NE(db.GetCapDataByName("Cork"), nullptr);
    EXPECT_EQ(db.GetCapDataByName("Cork")->CapSprite, "k1.png");

    // Ordinal and case-sensitive.
    EXPECT_EQ(db.GetSkinDataByName("flask"), nullptr);
    // The trailing space counts as part of the name: lookups do not trim.
    EXPECT_EQ(db.GetSkinDataByName("Flask "), nullptr);
    EXPECT_EQ(db.GetBgDataByName("Forest"), nullptr);
    EXPECT_EQ(db.GetCapDataByName(""), nullptr);
}

// The argument is an amount, not a colour: the method counts the layers, over all bottles, whose
// amount cut down to a whole number equals it.
TEST(PuzzleDatabaseTest, ColorBlockCountTruncatesAmounts) {
    LevelData level;
    // WaterLayer takes the amount first and the colour second. The board thus has layers of 2, 1
    // and 2 units, which gives two layers for amount 2 and one for amount 1.
    level.BottleData = {{{WaterLayer(2, 0), WaterLayer(1, 1)}, BottleType::Normal}, {{WaterLayer(2, 1)}, BottleType::Normal}};
    EXPECT_EQ(level.GetRealColorBlockCount(2), 2);
    EXPECT_EQ(level.GetRealColorBlockCount(1), 1);
    // Colour 1 has 1 + 2 = 3 units in total, but they lie in two bottles. Layers are counted one
    // by one and not summed by colour, so amount 3 finds nothing.
    EXPECT_EQ(level.GetRealColorBlockCount(3), 0);

    // Fractions tell truncation from rounding: rounded, 2.9 would be 3 and the count for amount 2
    // would stay at two.
    level.BottleData.push_back({{WaterLayer(2.9f, 2), WaterLayer(0.5f, 3)}, BottleType::Normal});
    EXPECT_EQ(level.GetRealColorBlockCount(2), 3);  // 2.9 counts as 2
    EXPECT_EQ(level.GetRealColorBlockCount(0), 1);  // 0.5 counts as 0

    ChallengeLevelData challenge;
    challenge.BottleData = level.BottleData;
    // The challenge type must count by the same rule. Its copy of the bottles has layers of 2, 2
    // and 2.9 units, hence three.
    EXPECT_EQ(challenge.GetRealColorBlockCount(2), 3);
}

// Amounts print in their shortest form: 2.0 becomes "2" and 0.1 stays "0.1". Formatting with
// std::to_string would give "2.000000" and break the expected text.
TEST(PuzzleDatabaseTest, LayerTextJoinsItsPartsWithoutPadding) {
    EXPECT_EQ(WaterLayer(1.5f, 3).ToString(), "Amount: 1.5 Color: 3");
    EXPECT_EQ(WaterLayer(2.0f, 0).ToString(), "Amount: 2 Color: 0");
    EXPECT_EQ(WaterLayer(0.1f, 11).ToString(), "Amount: 0.1 Color: 11");
}

TEST(PuzzleDatabaseTest, RandomPicksReturnOnlyItemsNotYetUnlocked) {
    PuzzleDatabase db;
    for (const char* name : {"default", "Crystal", "Flask", "Potion"}) {
        // The position in the name list is the index a pick returns: default 0, Crystal 1, Flask
        // 2, Potion 3.
        db.Skins.push_back({name, "", "", ""});
        db.BackGrounds.push_back({name, "", "", SpriteDrawMode::Sliced});
    }
    // A fixed seed keeps the run repeatable.
    std::mt19937 random(7);
    std::set<int> skins, backgrounds;
    // The sets below expect each locked index to turn up at least once. With two or three
    // candidates and 200 even draws, the chance of missing one is negligible; a handful of draws
    // could fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        skins.insert(db.RandomGetUnlockBottleIndex({"default", "Flask"}, random));
        // The background pick must stay last in the loop, since the check of tempIndexList expects
        // its candidates: all but Crystal, so 0, 2 and 3.
        backgrounds.insert(db.RandomGetUnlockBgIndex({"Crystal"}, random));
    }
    EXPECT_EQ(skins, (std::set<int>{1, 3}));
    EXPECT_EQ(backgrounds, (std::set<int>{0, 2, 3}));
    EXPECT_EQ(db.tempIndexList, (std::vector<int>{0, 2, 3}));  // the scratch of the last pick

    // Nothing left to unlock.
    EXPECT_EQ(db.RandomGetUnlockBottleIndex({"Potion", "Flask", "Crystal", "default"}, random), -1);
    // An empty database has no candidates even though nothing is unlocked, so the answer is -1
    // here too.
    EXPECT_EQ(PuzzleDatabase{}.RandomGetUnlockBgIndex({}, random), -1);
}

TEST(PuzzleDatabaseTest, RandomPicksWithoutAGeneratorFollowTheEngineSeed) {
    PuzzleDatabase db;
    for (const char* name : {"default", "Crystal", "Flask", "Potion", "Tube", "Jar"}) db.Skins.push_back({name, "", "", ""});
    // Makes 20 picks through the overload that takes no generator and therefore draws from the
    // engine's shared random state.
    auto draw = [&] {
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) picks.push_back(db.RandomGetUnlockBottleIndex({"default"}));
        return picks;
    };
    engine::Random::Seed(5);
    const auto first = draw();
    engine::Random::Seed(5);
    // Seeding again right before this call is what makes the sequences equal; without it the
    // second run would carry on from where the first one stopped.
    EXPECT_EQ(draw(), first);
    // With just default unlocked, index 0 is excluded and 1 to 5 remain.
    for (int pick : first) EXPECT_TRUE(pick >= 1 && pick <= 5) << pick;
}
