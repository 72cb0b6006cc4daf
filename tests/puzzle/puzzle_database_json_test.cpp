// The puzzle database's JSON form: loading the hand-made fixture and the committed content, the
// writer's round trip, and a table of broken inputs that the loader must refuse with a message
// naming the list, the entry and the rule.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "puzzle/PuzzleDatabaseJson.h"

using namespace WaterPuzzle;
using nlohmann::json;

namespace {

// Reads in binary mode so that line ends arrive unchanged, which the byte for byte comparison with
// the writer's text relies on. A file that can't be opened gives an empty string and no error, so
// a caller has to check for that.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The macro holds a directory and is supplied by the build. Wrapping it in std::string first is
// what makes the + valid, as two character arrays can't be added.
std::string FixturePath() { return std::string(WATERSORT_TEST_FIXTURES) + "/small_database.json"; }
std::string ContentPath() { return std::string(WATERSORT_CONTENT_DIR) + "/puzzle_database.json"; }

PuzzleDatabase LoadFixture() {
    auto result = LoadPuzzleDatabaseFromFile(FixturePath());
    EXPECT_TRUE(result.ok()) << result.error;
    return result.ok() ? *result.value : PuzzleDatabase{};
}

}  // namespace

TEST(PuzzleDatabaseJsonTest, FixtureLoadsWithItsLevelKinds) {
    const PuzzleDatabase db = LoadFixture();
    // Must stop the test if it fails, since the lines below read levels 0 to 4 by index.
    ASSERT_GE(db.LevelData.size(), 5u);
    const LevelData& tutorial = db.LevelData[0];
    EXPECT_EQ(tutorial.BottleCount(), 2);
    ASSERT_EQ(tutorial.BottleData.size(), 2u);
    // WaterLayer takes the amount first: this is one layer of 2 units of colour 0.
    EXPECT_EQ(tutorial.BottleData[0].WaterLayers, (std::vector<WaterLayer>{WaterLayer(2, 0)}));

    EXPECT_EQ(db.LevelData[2].playType, PlayType::HideColor);
    EXPECT_EQ(db.LevelData[3].playType, PlayType::Lock);
    EXPECT_EQ(db.LevelData[3].BottleData[2].bottleType, BottleType::Lock);
    const LevelData& tap = db.LevelData[4];
    EXPECT_EQ(tap.playType, PlayType::Tap);
    EXPECT_TRUE(tap.hasDividingWall);
    EXPECT_EQ(tap.BottleCount(), 8);
    EXPECT_EQ(tap.BottleData[2].bottleType, BottleType::Tap);
    // Layers are listed from the top down.
    EXPECT_EQ(tap.BottleData[2].WaterLayers.front().ColorIndex, 6);
    EXPECT_EQ(tap.BottleData[2].WaterLayers.back().ColorIndex, 0);

    // Gathers the kinds into a set, so the test asks only that each kind occurs somewhere in the
    // list and not at which index.
    std::set<RestrictType> restrictions;
    for (const auto& level : db.ChallengeLevelData) restrictions.insert(level.restrictType);
    EXPECT_TRUE(restrictions.count(RestrictType::Time) && restrictions.count(RestrictType::Steps) &&
                restrictions.count(RestrictType::Bottles));
    EXPECT_EQ(db.NormalChallengeLevelData.size(), 9u);
    EXPECT_EQ(db.Palette.size(), 12u);
    EXPECT_EQ(db.Skins[1].Name, "Crystal");
    EXPECT_EQ(db.Skins[1].BottleSprite, "skin_1_bottle.png");
    EXPECT_EQ(db.BackGrounds[5].DrawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(db.challengeRewardDatas[6].RewardType, RewardType::BottleSkin);
}

TEST(PuzzleDatabaseJsonTest, WrittenTextLoadsBackEqualAndIsStable) {
    const PuzzleDatabase db = LoadFixture();
    const std::string text = WritePuzzleDatabaseJson(db);
    auto again = LoadPuzzleDatabaseFromText(text);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_TRUE(*again.value == db);
    EXPECT_EQ(WritePuzzleDatabaseJson(*again.value), text);
    // Floats keep their shortest form: 7.8f is written 7.8.
    EXPECT_NE(text.find("7.8]"), std::string::npos);
}

TEST(PuzzleDatabaseJsonTest, CommittedContentLoadsAndIsInTheWritersForm) {
    const std::string text = ReadFile(ContentPath());
    ASSERT_FALSE(text.empty()) << ContentPath();
    auto loaded = LoadPuzzleDatabaseFromText(text);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_GE(loaded.value->LevelData.size(), 1000u);
    EXPECT_EQ(WritePuzzleDatabaseJson(*loaded.value), text);
}

TEST(PuzzleDatabaseJsonTest, MissingMembersTakeTheDefaults) {
    auto loaded = LoadPuzzleDatabaseFromText(R"({"LevelData": [{"BottleData": [
        {"WaterLayers": [{"Amount": 2, "ColorIndex": 0}, {"Amount": 2, "ColorIndex": 1}]},
        {"WaterLayers": [{"Amount": 2, "ColorIndex": 1}, {"Amount": 2, "ColorIndex": 0}]}]}],
        "Palette": [[1, 0, 0, 1], [0, 0, 1, 1]]})");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const PuzzleDatabase& db = *loaded.value;
    ASSERT_EQ(db.LevelData.size(), 1u);
    EXPECT_EQ(db.LevelData[0].FullBottleCount, 2);
    EXPECT_EQ(db.LevelData[0].EmptyBottleCount, 2);
    EXPECT_EQ(db.LevelData[0].restrictType, RestrictType::None);
    EXPECT_EQ(db.LevelData[0].BottleData[0].bottleType, BottleType::Normal);
    EXPECT_EQ(db.CameraSize.size(), 8u);
    EXPECT_EQ(db.challengeRedEnvelope, (std::vector<int>{1, 2, 1, 2, 1, 1, 8}));
}

TEST(PuzzleDatabaseJsonTest, UnreadableFileIsReported) {
    // A directory once sized its buffer from the stream's end and threw out of the loader.
    for (std::string path : {std::string("/nonexistent/puzzle_database.json"), std::string(WATERSORT_TEST_FIXTURES)}) {
        auto result = LoadPuzzleDatabaseFromFile(path);
        EXPECT_FALSE(result.ok()) << path;
        EXPECT_NE(result.error.find("cannot open"), std::string::npos) << result.error;
    }
}

TEST(PuzzleDatabaseJsonTest, SyntaxErrorIsReported) {
    auto result = LoadPuzzleDatabaseFromText("{\"LevelData\": [}");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("not valid JSON"), std::string::npos) << result.error;
}

// Text the tree-building parser would also refuse or mangle: each is one message naming where,
// never an exception out of the loader.
TEST(PuzzleDatabaseJsonTest, BadNumbersAndSyntaxAreOneLineMessages) {
    // Lines and columns count from 1 and point at the character where the text goes wrong. In
    // {"CameraSize": [6,]} the comma is column 18 and the reported 19 is the bracket after it. In
    // the two-line case the second line is a blank, 0 and 1, so column 3 is the digit that follows
    // the leading zero.
    const struct {
        const char* text;
        // Only a part of the message, looked up with find, so wording around it may change without
        // breaking the case.
        const char* expected;
    } cases[] = {
        {"[1e309]", "puzzle database: expected an object, found array"},
        {R"({"CameraSize": [6, 1e309]})", "CameraSize[1]: number out of range"},
        {R"({"CameraSize": [-1e400]})", "CameraSize[0]: number out of range"},
        {R"({"PuzzleColor": [1, 1, 1, 1e39]})", "PuzzleColor[3]: number out of range"},
        {R"({"challengeRedEnvelope": [99999999999999999999999]})", "challengeRedEnvelope[0]: integer out of range"},
        {R"({"challengeRedEnvelope": [1e309]})", "challengeRedEnvelope[0]: integer out of range"},
        {R"({"challengeRedEnvelope": [4294967296]})", "challengeRedEnvelope[0]: integer out of range"},
        {R"({"LevelData": [{"steps": 1e2}]})", "LevelData[0].steps: expected an integer, found a fraction"},
        {R"({"LevelData": [{"Solution": 5}]})", "LevelData[0].Solution: expected a string, found number"},
        {R"({"LevelData": [{"hasDividingWall": null}]})", "LevelData[0].hasDividingWall: expected true or false, found null"},
        {R"({"Le\u0076elData": [{"st\u0065ps": "x"}]})", "LevelData[0].steps: expected an integer, found string"},
        {R"({"Skins": [{"Nam\u00e9": ""}]})", "Skins[0]: unknown member \"Nam\u00e9\""},
        {"{\"CameraSize\": [6,\n 01]}", "not valid JSON: syntax error at line 2, column 3: a number with a leading zero"},
        {R"({"CameraSize": [6,]})", "not valid JSON: syntax error at line 1, column 19: a trailing ','"},
        {R"({"CameraSize": [6] "x")", "not valid JSON: syntax error at line 1, column 20: expected ',' or '}'"},
        {R"({"CameraSize": [6]} 7)", "not valid JSON: syntax error at line 1, column 21: text after the end"},
        {R"({"previewImage": ["a\qb"]})", "not valid JSON: syntax error at line 1, column 22: an unknown escape"},
        {R"({"previewImage": ["\ud800"]})", "not valid JSON: syntax error at line 1, column 26: a lone surrogate"},
        {"{\"previewImage\": [\"\xff\"]}", "not valid JSON: syntax error at line 1, column 20: invalid UTF-8"},
        {R"({"previewImage": ["a)", "not valid JSON: syntax error at line 1, column 21: unexpected end of text in a string"},
        {"", "not valid JSON: syntax error at line 1, column 1: unexpected end of text"},
    };
    for (const auto& c : cases) {
        PuzzleDatabaseLoadResult result;
        // The result is declared outside because the macro runs the statement in a block of its
        // own, and the checks below still need the value.
        ASSERT_NO_THROW(result = LoadPuzzleDatabaseFromText(c.text)) << c.text;
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.text << " -> " << result.error;
        // Holds even for the case whose input has a line break in it: the message names the
        // position and stays on one line.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

TEST(PuzzleDatabaseJsonTest, EscapesAndTinyNumbersAreRead) {
    auto loaded = LoadPuzzleDatabaseFromText(R"({"previewImage": ["caf\u00e9 \ud83d\ude00 \"q\"\/\\"],
        "BottleThicknessEditor": 1e-400, "BottleTopSpaceEditor": -2.5E+1, "previewDetailImage": ["\u6c34"]})");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.value->previewImage, (std::vector<std::string>{"caf\xc3\xa9 \xf0\x9f\x98\x80 \"q\"/\\"}));
    EXPECT_EQ(loaded.value->BottleThicknessEditor, 0.0f);
    EXPECT_EQ(loaded.value->BottleTopSpaceEditor, -25.0f);
    EXPECT_EQ(loaded.value->previewDetailImage, (std::vector<std::string>{"\xe6\xb0\xb4"}));
}

namespace {

// One way to spoil the fixture. breakIt gets the parsed JSON by reference and edits it in place,
// so a case can also write values and members that the typed database could not hold.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* expected;  // part of the error message
};

// Returns a reference, so assigning to the result changes db itself. On a json that isn't const,
// operator[] does not fail for an index past the end or an unknown key but adds null entries, so a
// wrong index here would quietly build a different broken input.
json& Level(json& db, int index) { return db["LevelData"][static_cast<std::size_t>(index)]; }
// The layer index counts from the top, as the file lists layers: Layer(db, 1, 0, 0) is the top
// layer of the first bottle in level 1.
json& Layer(json& db, int level, int bottle, int layer) {
    return Level(db, level)["BottleData"][static_cast<std::size_t>(bottle)]["WaterLayers"][static_cast<std::size_t>(layer)];
}

}  // namespace

TEST(PuzzleDatabaseJsonTest, EveryBrokenRuleIsListed) {
    json db = json::parse(ReadFile(FixturePath()));
    // The palette has 12 colours, indices 0 to 11, so 12 is the first value outside. The second
    // fault lies in another list, and finding both names in the message shows that the loader goes
    // on after the first problem.
    Layer(db, 1, 0, 0)["ColorIndex"] = 12;
    db["Skins"][1]["Name"] = "default";
    auto result = LoadPuzzleDatabaseFromText(db.dump());
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("LevelData[1]"), std::string::npos);
    EXPECT_NE(result.error.find("Skins[1]"), std::string::npos);
}

class BrokenDatabaseTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDatabaseTest, IsRefusedNamingWhereAndWhy) {
    json db = json::parse(ReadFile(FixturePath()));
    GetParam().breakIt(db);
    auto result = LoadPuzzleDatabaseFromText(db.dump());
    ASSERT_FALSE(result.ok());
    EXPECT_FALSE(result.value.has_value());
    EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// Fixture: level 1 holds bottles (top first) [0x2, 1x2] and [1x2, 0x2] plus one empty; level 4 is
// the 8-bottle tap level with its tap bottle at index 2; challenge level 1 is a step challenge and
// normal challenge 1 a timed one.
INSTANTIATE_TEST_SUITE_P(
    Loader, BrokenDatabaseTest,
    ::testing::Values(
        BrokenCase{"ColourOverFour", [](json& d) { Layer(d, 1, 0, 0)["Amount"] = 3; },
                   "LevelData[1]: colour 0 totals 5 units, expected 4"},
        BrokenCase{"BottleOverFull", [](json& d) {
                       // The two edits balance each other. Colour 0 becomes 3 here and 1 in the
                       // other bottle, still 4 in total, while this bottle now holds 3 + 2 = 5.
                       // With the first edit alone, the colour total would be wrong too.
                       Layer(d, 1, 0, 0)["Amount"] = 3;
                       Layer(d, 1, 1, 1)["Amount"] = 1;
                   },
                   "LevelData[1]: BottleData[0] holds 5 units, at most 4"},
        BrokenCase{"ColourOutsidePalette", [](json& d) { Layer(d, 1, 0, 0)["ColorIndex"] = 12; },
                   "LevelData[1]: BottleData[0] layer 0: colour index 12 is outside the palette of 12 colours"},
        BrokenCase{"AdjacentLayersOfOneColour", [](json& d) { Layer(d, 1, 0, 1)["ColorIndex"] = 0; },
                   "LevelData[1]: BottleData[0]: layers 0 and 1 are both colour 0"},
        BrokenCase{"FractionalAmount", [](json& d) {
                       // 1.5 and 2.5 add up to 4, so the total of colour 0 stays right and the
                       // fraction itself is what has to be noticed.
                       Layer(d, 1, 0, 0)["Amount"] = 1.5;
                       Layer(d, 1, 1, 1)["Amount"] = 2.5;
                   },
                   "LevelData[1]: BottleData[0] layer 0: amount"},
        BrokenCase{"ZeroAmount", [](json& d) { Layer(d, 1, 0, 0)["Amount"] = 0; }, "is not a whole number of units above 0"},
        BrokenCase{"FewerEntriesThanFullBottles", [](json& d) { Level(d, 1)["FullBottleCount"] = 3; },
                   "LevelData[1]: has 2 BottleData entries, fewer than FullBottleCount 3"},
        BrokenCase{"WallOnOddBoard", [](json& d) { Level(d, 4)["EmptyBottleCount"] = 1; },
                   "LevelData[4]: a dividing wall needs an even number of bottles, at least 6; the board has 7"},
        BrokenCase{"WallOnSmallBoard", [](json& d) { Level(d, 1)["hasDividingWall"] = true; },
                   "LevelData[1]: a dividing wall needs an even number of bottles, at least 6; the board has 3"},
        BrokenCase{"TapInLowerRow", [](json& d) { Level(d, 4)["BottleData"][5]["bottleType"] = 2; },
                   "LevelData[4]: tap bottle 5 is not in the upper row (indices below 4)"},
        BrokenCase{"TooManyBottles", [](json& d) { Level(d, 1)["EmptyBottleCount"] = 13; },
                   "LevelData[1]: board of 15 bottles, at most 14"},
        BrokenCase{"NegativeCount", [](json& d) { Level(d, 1)["EmptyBottleCount"] = -1; },
                   "LevelData[1]: EmptyBottleCount -1 is negative"},
        BrokenCase{"FullCountNearTheIntLimit", [](json& d) { Level(d, 1)["FullBottleCount"] = 2147483647; },
                   "LevelData[1]: FullBottleCount 2147483647 is above 14"},
        BrokenCase{"BothCountsNearTheIntLimit", [](json& d) {
                       // The sum of these two counts would overflow a 32-bit int. Each one has to
                       // be held against the limit of 14 before they are added, and the expected
                       // message names a single count for that reason.
                       Level(d, 1)["FullBottleCount"] = 2147483646;
                       Level(d, 1)["EmptyBottleCount"] = 2147483646;
                   },
                   "LevelData[1]: EmptyBottleCount 2147483646 is above 14"},
        BrokenCase{"SolvedAtTheStart", [](json& d) {
                       // Each bottle gets 4 units of one colour, so totals and fill levels are
                       // correct and only the rule about a solved start is broken. Each inner list
                       // of name and value pairs becomes a JSON object, and json::array keeps the
                       // outer list an array.
                       Level(d, 1)["BottleData"][0]["WaterLayers"] = json::array({{{"Amount", 4}, {"ColorIndex", 0}}});
                       Level(d, 1)["BottleData"][1]["WaterLayers"] = json::array({{{"Amount", 4}, {"ColorIndex", 1}}});
                   },
                   "LevelData[1]: is already solved at the start"},
        BrokenCase{"OnlyEmptyBottles", [](json& d) {
                       // The board still has three bottles, and the entries are removed to match a
                       // full count of 0. With no water anywhere nothing is left to sort, which
                       // counts as solved.
                       Level(d, 1)["FullBottleCount"] = 0;
                       Level(d, 1)["EmptyBottleCount"] = 3;
                       Level(d, 1)["BottleData"] = json::array();
                   },
                   "LevelData[1]: is already solved at the start"},
        BrokenCase{"StepsLimitOfZero", [](json& d) { d["ChallengeLevelData"][1]["steps"] = 0; },
                   "ChallengeLevelData[1]: a Steps restriction needs steps above 0"},
        BrokenCase{"TimeLimitOfZero", [](json& d) { d["NormalChallengeLevelData"][1]["time"] = 0; },
                   "NormalChallengeLevelData[1]: a Time restriction needs time above 0"},
        BrokenCase{"CameraTableTooShort", [](json& d) { d["CameraSize"] = json::array({6, 6, 6, 6, 6.5}); },
                   "CameraSize: has 5 entries; boards grow to 14 bottles with extra bottles and need 8"},
        BrokenCase{"SkinRewardOutsideSkins", [](json& d) { d["challengeRewardDatas"][6]["RewardIndex"] = 9; },
                   "challengeRewardDatas[6]: RewardIndex 9 is not an index of Skins"},
        BrokenCase{"CountRewardOfZero", [](json& d) { d["challengeRewardDatas"][0]["RewardIndex"] = 0; },
                   "challengeRewardDatas[0]: a count reward needs RewardIndex of at least 1"},
        BrokenCase{"DuplicateSkinName", [](json& d) { d["Skins"][1]["Name"] = "default"; },
                   "Skins[1]: Name \"default\" is used by an earlier entry"},
        BrokenCase{"MissingSprite", [](json& d) { d["Caps"][2]["CapSprite"] = ""; }, "Caps[2]: CapSprite names no sprite file"},
        BrokenCase{"ColourComponentOverOne", [](json& d) { d["Palette"][0][1] = 1.5; },
                   "Palette[0]: a component lies outside 0..1"},
        BrokenCase{"NonPositiveCash", [](json& d) { d["cashRules"][0]["cash"] = 0; }, "cashRules[0]: cash 0 is not above 0"},
        // Structure and types.
        BrokenCase{"MisspeltMember", [](json& d) { Level(d, 1)["FulBottleCount"] = 2; },
                   "LevelData[1]: unknown member \"FulBottleCount\""},
        BrokenCase{"UnknownTopLevelMember", [](json& d) { d["Levels"] = json::array(); }, "unknown member \"Levels\""},
        BrokenCase{"StringForInteger", [](json& d) { Level(d, 1)["FullBottleCount"] = "2"; },
                   "LevelData[1].FullBottleCount: expected an integer"},
        BrokenCase{"FractionForInteger", [](json& d) { Level(d, 1)["steps"] = 2.5; },
                   "LevelData[1].steps: expected an integer, found a fraction"},
        BrokenCase{"BottleTypeOutOfRange", [](json& d) { Level(d, 1)["BottleData"][0]["bottleType"] = 7; },
                   "LevelData[1].BottleData[0].bottleType: 7 is not a BottleType"},
        BrokenCase{"PlayTypeOutOfRange", [](json& d) { Level(d, 1)["playType"] = -1; }, "-1 is not a PlayType"},
        BrokenCase{"ColourOfThreeNumbers", [](json& d) { d["Palette"][0] = json::array({1, 0, 0}); },
                   "Palette[0]: expected 4 numbers, found 3"},
        BrokenCase{"LevelListNotAnArray", [](json& d) { d["ChallengeLevelData"] = json::object(); },
                   "ChallengeLevelData: expected an array"},
        BrokenCase{"WholeFileNotAnObject", [](json& d) { d = json::array(); }, "expected an object"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });
