/*
 * Turns JSON text into a PuzzleDatabase and back. The file loader reads the bytes and hands them
 * to the text loader, which drives one JsonCursor through nested readers, from ReadDatabase down
 * to single layers, each filling its own struct. A Path goes down with every call, so a fault can
 * name its place. Faults travel as exceptions and become the result's error in the text loader,
 * which then has ContentRules check the finished database. Writing builds ordered JSON values and
 * lays out the outer object by hand.
 */
#include "puzzle/PuzzleDatabaseJson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/ContentRules.h"
#include "puzzle/JsonCursor.h"

namespace WaterPuzzle {
namespace {

using ordered = nlohmann::ordered_json;

// Thrown while reading; turned into the result's error at the top.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a value sits ("LevelData[3].BottleData[0].bottleType"), kept as a chain on the stack and
// spelt out only when something is wrong.
struct Path {
    // Points at the caller's Path, so a child must not outlive the call that holds its parent; the
    // readers pass paths down by reference and store none.
    const Path* parent = nullptr;
    // A view, not a copy: the name has to stay in place as long as this Path is in use.
    std::string_view key;  // a member, or
    std::size_t index = 0;  // an element when key is empty
    // A default-built Path is the root, which spells as nothing and ends the recursion in str().
    bool root = true;

    static Path Member(const Path& parent, std::string_view key) { return {&parent, key, 0, false}; }
    static Path Element(const Path& parent, std::size_t index) { return {&parent, {}, index, false}; }

    // Spells the parents first and appends on the way back: the root gives nothing, member
    // LevelData gives "LevelData" without a leading dot, element 3 gives "LevelData[3]", and
    // member steps gives "LevelData[3].steps".
    std::string str() const {
        if (root) return {};
        std::string head = parent->str();
        if (!key.empty()) return head.empty() ? std::string(key) : head + "." + std::string(key);
        return head + "[" + std::to_string(index) + "]";
    }
};

// The root has no spelling, so a fault in the outer object itself is reported under "puzzle
// database".
[[noreturn]] void Fail(const Path& path, const std::string& what) {
    std::string where = path.str();
    throw ReadError((where.empty() ? std::string("puzzle database") : where) + ": " + what);
}

// Peeks before anything is read, so a value of the wrong type is reported with its path. Where no
// value starts at all, Peek throws JsonSyntaxError instead.
void ExpectKind(JsonCursor& c, const Path& path, JsonKind kind, const char* expected) {
    JsonKind found = c.Peek();
    if (found != kind) Fail(path, std::string("expected ") + expected + ", found " + JsonKindName(found));
}

// Takes only numbers written without fraction or exponent that fit 32 bits: 3 passes, 3.0 does
// not.
std::int32_t ReadInt(JsonCursor& c, const Path& path) {
    ExpectKind(c, path, JsonKind::Number, "an integer");
    JsonNumber n = c.ReadNumber();
    // Comes before the fraction test, so that 1e999 is called out of range and not a fraction.
    if (n.outOfRange) Fail(path, "integer out of range");
    // A whole value such as 1e22 passes both tests below and is reported as too large; 2.5 and 2.0
    // fall through to the fraction message.
    if (!n.integer) {
        // Digits alone that do not fit 64 bits are still an integer, just too large.
        if (std::nearbyint(n.value) == n.value && std::fabs(n.value) >= 9.2e18) Fail(path, "integer out of range");
        Fail(path, "expected an integer, found a fraction");
    }
    // aboveInt64 is asked first because asInt does not hold the number in that case. 2147483647
    // still passes, 2147483648 is refused.
    if (n.aboveInt64 || n.asInt < std::numeric_limits<std::int32_t>::min() || n.asInt > std::numeric_limits<std::int32_t>::max())
        Fail(path, "integer out of range");
    return static_cast<std::int32_t>(n.asInt);
}

float ReadFloat(JsonCursor& c, const Path& path) {
    ExpectKind(c, path, JsonKind::Number, "a number");
    JsonNumber n = c.ReadNumber();
    // Checked while still a double, since converting a double beyond float's range is undefined
    // behaviour. 1e39 is refused here.
    if (n.outOfRange || std::fabs(n.value) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(path, "number out of range");
    return static_cast<float>(n.value);
}

bool ReadBool(JsonCursor& c, const Path& path) {
    ExpectKind(c, path, JsonKind::Boolean, "true or false");
    return c.ReadBool();
}

std::string ReadString(JsonCursor& c, const Path& path) {
    ExpectKind(c, path, JsonKind::String, "a string");
    return c.ReadString();
}

// Only the two ends are tested, so the enumerators must run from 0 to maxValue without gaps. A
// bottleType of 3 gives "3 is not a BottleType (0 to 2)".
template <typename E>
E ReadEnum(JsonCursor& c, const Path& path, int maxValue, const char* typeName) {
    int v = ReadInt(c, path);
    if (v < 0 || v > maxValue)
        Fail(path, std::to_string(v) + " is not a " + typeName + " (0 to " + std::to_string(maxValue) + ")");
    return static_cast<E>(v);
}

// Calls readElement(cursor, path) for each element of the array that comes next.
template <typename F>
std::size_t ForEachElement(JsonCursor& c, const Path& path, F&& readElement) {
    ExpectKind(c, path, JsonKind::Array, "an array");
    c.BeginArray();
    std::size_t i = 0;
    while (c.NextElement()) {
        // The element's Path is a temporary that lives until readElement returns; the callback may
        // pass it on but not keep it.
        readElement(c, Path::Element(path, i));
        ++i;
    }
    // The count lets ReadFloats check the length after the whole array has been read.
    return i;
}

// Always builds a new vector, so a list given in the text replaces a default list and is not
// appended to it; an empty array leaves the field empty.
template <typename T, typename F>
std::vector<T> ReadList(JsonCursor& c, const Path& path, F readElement) {
    std::vector<T> out;
    ForEachElement(c, path, [&](JsonCursor& cur, const Path& p) { out.push_back(readElement(cur, p)); });
    return out;
}

// Fixed-size arrays of numbers (colours, 2D vectors).
template <std::size_t N>
std::array<float, N> ReadFloats(JsonCursor& c, const Path& path) {
    std::array<float, N> out{};
    // Surplus numbers are read but not stored, which takes the cursor to the closing bracket and
    // gives the true count: a colour of five numbers fails with "expected 4 numbers, found 5".
    std::size_t count = ForEachElement(c, path, [&](JsonCursor& cur, const Path& p) {
        float v = ReadFloat(cur, p);
        if (p.index < N) out[p.index] = v;
    });
    if (count != N) Fail(path, "expected " + std::to_string(N) + " numbers, found " + std::to_string(count));
    return out;
}

// Red, green, blue, alpha, the order ColorJson writes. Alpha is required; three numbers are
// refused.
engine::Color ReadColor(JsonCursor& c, const Path& path) {
    auto v = ReadFloats<4>(c, path);
    return {v[0], v[1], v[2], v[3]};
}

engine::Vec2 ReadVec2(JsonCursor& c, const Path& path) {
    auto v = ReadFloats<2>(c, path);
    return {v[0], v[1]};
}

// Reads the members of the object that comes next: readMember(name, cursor, path) reads the
// value of a member it knows and returns false for any other, which is refused, so that a
// misspelt name cannot silently fall back to a default.
template <typename F>
void ForEachMember(JsonCursor& c, const Path& path, F&& readMember) {
    // When readMember returns true it must have consumed exactly that member's value, because
    // NextMember carries on from where the cursor then stands.
    ExpectKind(c, path, JsonKind::Object, "an object");
    c.BeginObject();
    std::string_view key;
    // Declared outside the loop so that it outlives readMember, while key and the Path built from
    // it may both point into it.
    std::string owned;
    while (c.NextMember(key)) {
        // An escaped name lives in the cursor's buffer, which the member's own strings overwrite.
        if (!c.InText(key)) key = owned.assign(key);
        // The complaint carries the object's path, not the member's: a stray Foo in the fourth
        // main level gives LevelData[3]: unknown member "Foo". A member that is left out raises
        // nothing here, and its field keeps the default.
        if (!readMember(key, c, Path::Member(path, key))) Fail(path, "unknown member \"" + std::string(key) + "\"");
    }
}

// One member of a reader: `if (key == "Amount") { layer.Amount = ReadFloat(c, p); return true; }`
#define FIELD(target, field, fn)        \
    if (key == #field) {                \
        target.field = fn(c, p);        \
        return true;                    \
    }

WaterLayer ReadLayer(JsonCursor& cur, const Path& path) {
    WaterLayer layer;
    // FIELD compares key with the C++ field's own name, so renaming a struct field also renames it
    // in the JSON. It relies on the lambda's parameters being called key, c and p, and returns
    // true on a match; reaching the final return means the name is unknown.
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(layer, Amount, ReadFloat);
        FIELD(layer, ColorIndex, ReadInt);
        return false;
    });
    return layer;
}

// The upper bound is the last enumerator, here and in the enum readers that follow. One added
// after it is refused until the bound is moved.
BottleType ReadBottleType(JsonCursor& c, const Path& p) {
    return ReadEnum<BottleType>(c, p, static_cast<int>(BottleType::Tap), "BottleType");
}
RestrictType ReadRestrictType(JsonCursor& c, const Path& p) {
    return ReadEnum<RestrictType>(c, p, static_cast<int>(RestrictType::None), "RestrictType");
}
PlayType ReadPlayType(JsonCursor& c, const Path& p) {
    return ReadEnum<PlayType>(c, p, static_cast<int>(PlayType::Tap), "PlayType");
}
RewardType ReadRewardType(JsonCursor& c, const Path& p) {
    return ReadEnum<RewardType>(c, p, static_cast<int>(RewardType::Background), "RewardType");
}
SpriteDrawMode ReadDrawMode(JsonCursor& c, const Path& p) {
    return ReadEnum<SpriteDrawMode>(c, p, static_cast<int>(SpriteDrawMode::Tiled), "sprite draw mode");
}

// Wraps ReadList in the (cursor, path) form that FIELD calls; the other list readers do the same.
std::vector<WaterLayer> ReadLayers(JsonCursor& c, const Path& p) { return ReadList<WaterLayer>(c, p, ReadLayer); }

BottleData ReadBottle(JsonCursor& cur, const Path& path) {
    BottleData bottle;
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(bottle, WaterLayers, ReadLayers);
        FIELD(bottle, bottleType, ReadBottleType);
        return false;
    });
    return bottle;
}

std::vector<BottleData> ReadBottles(JsonCursor& c, const Path& p) { return ReadList<BottleData>(c, p, ReadBottle); }

// Reads the entries of all three level lists. An empty object is accepted at this stage and gives
// the struct's defaults, such as 2 full and 2 empty bottles and no restriction.
LevelData ReadLevel(JsonCursor& cur, const Path& path) {
    LevelData level;
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(level, FullBottleCount, ReadInt);
        FIELD(level, EmptyBottleCount, ReadInt);
        FIELD(level, TwoColorBlockCount, ReadInt);
        FIELD(level, ThreeColorBlockCount, ReadInt);
        FIELD(level, Solution, ReadString);
        FIELD(level, BottleData, ReadBottles);
        FIELD(level, restrictType, ReadRestrictType);
        FIELD(level, playType, ReadPlayType);
        FIELD(level, steps, ReadInt);
        FIELD(level, time, ReadInt);
        FIELD(level, bottles, ReadInt);
        FIELD(level, isNormalChallenge, ReadBool);
        FIELD(level, hasDividingWall, ReadBool);
        return false;
    });
    return level;
}

BottleSkinData ReadSkin(JsonCursor& cur, const Path& path) {
    BottleSkinData s;
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(s, Name, ReadString);
        FIELD(s, BottleSprite, ReadString);
        FIELD(s, WaterSprite, ReadString);
        FIELD(s, SkinInShopSprite, ReadString);
        return false;
    });
    return s;
}

BgData ReadBg(JsonCursor& cur, const Path& path) {
    BgData b;
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(b, Name, ReadString);
        FIELD(b, BgSprite, ReadString);
        FIELD(b, BgInShopSprite, ReadString);
        FIELD(b, DrawMode, ReadDrawMode);
        return false;
    });
    return b;
}

CapData ReadCap(JsonCursor& cur, const Path& path) {
    CapData cap;
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(cap, Name, ReadString);
        FIELD(cap, CapSprite, ReadString);
        FIELD(cap, CapInShopSprite, ReadString);
        FIELD(cap, DrawMode, ReadDrawMode);
        return false;
    });
    return cap;
}

CashRuleData ReadCashRule(JsonCursor& cur, const Path& path) {
    CashRuleData t;
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(t, degree, ReadInt);
        FIELD(t, cash, ReadInt);
        FIELD(t, logindaylimit, ReadInt);
        // The doubled i is part of the file format, since the writer uses the same spelling;
        // videonumlimit would be refused as unknown.
        FIELD(t, videonumlimiit, ReadInt);
        FIELD(t, levellimit, ReadInt);
        return false;
    });
    return t;
}

ChallengeRewardData ReadReward(JsonCursor& cur, const Path& path) {
    ChallengeRewardData d;
    ForEachMember(cur, path, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(d, RewardType, ReadRewardType);
        FIELD(d, RewardIndex, ReadInt);
        return false;
    });
    return d;
}

std::vector<LevelData> ReadLevels(JsonCursor& c, const Path& p) { return ReadList<LevelData>(c, p, ReadLevel); }
std::vector<int> ReadInts(JsonCursor& c, const Path& p) { return ReadList<int>(c, p, ReadInt); }
// Takes any number of values, unlike ReadFloats, so CameraSize is not tied to its eight defaults.
std::vector<float> ReadFloatList(JsonCursor& c, const Path& p) { return ReadList<float>(c, p, ReadFloat); }
std::vector<std::string> ReadStrings(JsonCursor& c, const Path& p) { return ReadList<std::string>(c, p, ReadString); }
std::vector<engine::Color> ReadColors(JsonCursor& c, const Path& p) { return ReadList<engine::Color>(c, p, ReadColor); }
std::vector<BottleSkinData> ReadSkins(JsonCursor& c, const Path& p) { return ReadList<BottleSkinData>(c, p, ReadSkin); }
std::vector<BgData> ReadBgs(JsonCursor& c, const Path& p) { return ReadList<BgData>(c, p, ReadBg); }
std::vector<CapData> ReadCaps(JsonCursor& c, const Path& p) { return ReadList<CapData>(c, p, ReadCap); }
std::vector<CashRuleData> ReadCashRules(JsonCursor& c, const Path& p) { return ReadList<CashRuleData>(c, p, ReadCashRule); }
std::vector<ChallengeRewardData> ReadRewards(JsonCursor& c, const Path& p) {
    return ReadList<ChallengeRewardData>(c, p, ReadReward);
}

// Starts from the defaults of PuzzleDatabase, so a text without challengeRedEnvelope keeps 1, 2,
// 1, 2, 1, 1, 8. Members may come in any order. A new content member needs a FIELD line here as
// well as an entry in WritePuzzleDatabaseJson, or the written text cannot be loaded again.
PuzzleDatabase ReadDatabase(JsonCursor& cur) {
    PuzzleDatabase db;
    const Path root;
    ForEachMember(cur, root, [&](std::string_view key, JsonCursor& c, const Path& p) {
        FIELD(db, LevelData, ReadLevels);
        FIELD(db, ChallengeLevelData, ReadLevels);
        FIELD(db, NormalChallengeLevelData, ReadLevels);
        FIELD(db, Palette, ReadColors);
        FIELD(db, PuzzleColor, ReadColor);
        FIELD(db, CameraSize, ReadFloatList);
        FIELD(db, BottleSize, ReadVec2);
        FIELD(db, ReferenceResolution, ReadVec2);
        FIELD(db, BottleSizeEditor, ReadVec2);
        FIELD(db, BottleThicknessEditor, ReadFloat);
        FIELD(db, BottleTopSpaceEditor, ReadFloat);
        FIELD(db, BackgroundColorEditor, ReadColor);
        FIELD(db, Skins, ReadSkins);
        FIELD(db, BackGrounds, ReadBgs);
        FIELD(db, Caps, ReadCaps);
        // Scratch of the random picks: accepted for symmetry with the asset, never kept.
        if (key == "tempIndexList") {
            (void)ReadInts(c, p);
            // The list had to be read to move the cursor past it, so an element that is no integer
            // still fails the load.
            return true;
        }
        FIELD(db, cashRules, ReadCashRules);
        FIELD(db, challengeRewardDatas, ReadRewards);
        FIELD(db, challengeRedEnvelope, ReadInts);
        FIELD(db, normalChallengeUnlockLevel, ReadInts);
        FIELD(db, previewImage, ReadStrings);
        FIELD(db, previewDetailImage, ReadStrings);
        return false;
    });
    // Without this, text after the closing brace would go unnoticed.
    cur.ExpectEnd();
    return db;
}

#undef FIELD

// Floats go through their shortest decimal form so that 0.9f is written 0.9, not 0.899999976.
ordered Float(float value) {
    // Whole numbers below ten million are exact in both types and need no detour through text: 320
    // is written as 320.0.
    if (value == std::floor(value) && std::fabs(value) < 1e7f) return ordered(static_cast<double>(value));
    char buffer[32];
    // Gives the fewest digits that still parse to the same float, at most some fifteen characters,
    // so 32 are enough and the result code needs no check.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = 0;
    std::from_chars(buffer, result.ptr, d);
    return ordered(d);
}

// Writes whole amounts as integers, 2 where Float would give 2.0; 2.5 goes through Float. The
// limit also keeps the cast within the integer's range.
ordered Amount(float value) {
    if (value == std::floor(value) && std::fabs(value) < 1e7f) return ordered(static_cast<std::int64_t>(value));
    return Float(value);
}

ordered ColorJson(const engine::Color& c) { return ordered::array({Float(c.r), Float(c.g), Float(c.b), Float(c.a)}); }
ordered Vec2Json(const engine::Vec2& v) { return ordered::array({Float(v.x), Float(v.y)}); }

ordered LevelJson(const LevelData& level) {
    // Made an array explicitly, as a default JSON value is null: a level without bottles then
    // writes [], which ReadLevel accepts.
    ordered bottles = ordered::array();
    for (const auto& bottle : level.BottleData) {
        ordered layers = ordered::array();
        for (const auto& layer : bottle.WaterLayers)
            layers.push_back(ordered{{"Amount", Amount(layer.Amount)}, {"ColorIndex", layer.ColorIndex}});
        bottles.push_back(ordered{{"WaterLayers", layers}, {"bottleType", static_cast<int>(bottle.bottleType)}});
    }
    // ordered_json keeps insertion order, so the text follows this list. The names must match the
    // FIELD lines of ReadLevel, and enums go out as the integers ReadEnum expects.
    return ordered{{"FullBottleCount", level.FullBottleCount},
                   {"EmptyBottleCount", level.EmptyBottleCount},
                   {"TwoColorBlockCount", level.TwoColorBlockCount},
                   {"ThreeColorBlockCount", level.ThreeColorBlockCount},
                   {"Solution", level.Solution},
                   {"BottleData", bottles},
                   {"restrictType", static_cast<int>(level.restrictType)},
                   {"playType", static_cast<int>(level.playType)},
                   {"steps", level.steps},
                   {"time", level.time},
                   {"bottles", level.bottles},
                   {"isNormalChallenge", level.isNormalChallenge},
                   {"hasDividingWall", level.hasDividingWall}};
}

template <typename T, typename F>
ordered ListJson(const std::vector<T>& list, F toJson) {
    ordered out = ordered::array();
    for (const auto& entry : list) out.push_back(toJson(entry));
    return out;
}

// Arrays of objects or arrays are written one element per line; everything else on one line.
void WriteMember(std::ostringstream& out, const std::string& name, const ordered& value, bool last) {
    // Dumping the name as a JSON string adds the quotes and any escapes.
    out << "  " << ordered(name).dump() << ": ";
    // Decides by the first element alone, and asks empty() before touching it. An empty list takes
    // the one-line branch and comes out as [].
    const bool structured = value.is_array() && !value.empty() && (value[0].is_object() || value[0].is_array());
    if (!structured) {
        out << value.dump();
    } else {
        out << "[\n";
        // Each element is dumped compactly, so a level with all its bottles takes one line. The
        // last one gets no comma, which JSON would not allow.
        for (std::size_t i = 0; i < value.size(); ++i) out << "    " << value[i].dump() << (i + 1 < value.size() ? ",\n" : "\n");
        out << "  ]";
    }
    out << (last ? "\n" : ",\n");
}

}  // namespace

PuzzleDatabaseLoadResult LoadPuzzleDatabaseFromText(std::string_view text) {
    PuzzleDatabaseLoadResult result;
    // Filled apart from the result, so when a reader throws halfway, the half-read database is
    // dropped and only the error is returned.
    PuzzleDatabase db;
    try {
        JsonCursor cursor(text);
        db = ReadDatabase(cursor);
    } catch (const JsonSyntaxError& e) {
        result.error = std::string("puzzle database: the text is not valid JSON: ") + e.what();
        return result;
    } catch (const ReadError& e) {
        // Used as it is, because Fail has already put the place in front.
        result.error = e.what();
        return result;
    }
    // Reached only after the whole text has been read, so the rules get the complete database and
    // not a part of it.
    const auto violations = ContentRules::CheckDatabase(db);
    if (!violations.empty()) {
        constexpr std::size_t kShown = 20;
        // Lines are joined by newlines, with none before the first. Of 25 violations 20 are
        // listed, followed by "... and 5 more"; exactly 20 get no such tail.
        for (std::size_t i = 0; i < violations.size() && i < kShown; ++i)
            result.error += (i ? "\n" : "") + violations[i].ToString();
        if (violations.size() > kShown)
            result.error += "\n... and " + std::to_string(violations.size() - kShown) + " more";
        return result;
    }
    result.database = std::move(db);
    return result;
}

PuzzleDatabaseLoadResult LoadPuzzleDatabaseFromFile(const std::string& path) {
    // A directory opens as a stream too, and its "size" is no size to allocate.
    std::error_code ec;
    // The error_code form returns false for a missing path, where the other overload may throw.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    std::ifstream in;
    // Opening at the end lets tellg report the size, and binary mode keeps that size equal to the
    // bytes read.
    if (regular) in.open(path, std::ios::binary | std::ios::ate);
    if (!regular || !in) {
        PuzzleDatabaseLoadResult result;
        result.error = "cannot open puzzle database file " + path;
        // Tells a directory or other special file apart from a path where nothing exists.
        if (!regular && std::filesystem::exists(path, ec)) result.error += " (not a regular file)";
        return result;
    }
    // One buffer of the file's size: no stream copies of a text of megabytes.
    std::string text;
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure and 0 for an empty file. Both leave the text empty, which the
    // loader reports as a syntax error.
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
        // Cuts the buffer to the bytes that arrived, so a short read leaves no trailing zero bytes
        // to parse.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    auto result = LoadPuzzleDatabaseFromText(text);
    // With several violations the path stands before the first line only.
    if (!result.ok()) result.error = path + ": " + result.error;
    return result;
}

// Writes every content member, defaults included, in a fixed order. tempIndexList is left out, so
// earlier random picks do not change the text.
std::string WritePuzzleDatabaseJson(const PuzzleDatabase& db) {
    auto strings = [](const std::vector<std::string>& v) { return ordered(v); };
    // Kept as a list of pairs, not one JSON object, so that WriteMember can choose the layout of
    // each value.
    std::vector<std::pair<std::string, ordered>> members;
    members.emplace_back("LevelData", ListJson(db.LevelData, LevelJson));
    members.emplace_back("ChallengeLevelData", ListJson(db.ChallengeLevelData, LevelJson));
    members.emplace_back("NormalChallengeLevelData", ListJson(db.NormalChallengeLevelData, LevelJson));
    members.emplace_back("Palette", ListJson(db.Palette, ColorJson));
    members.emplace_back("PuzzleColor", ColorJson(db.PuzzleColor));
    members.emplace_back("CameraSize", ListJson(db.CameraSize, Float));
    members.emplace_back("BottleSize", Vec2Json(db.BottleSize));
    members.emplace_back("ReferenceResolution", Vec2Json(db.ReferenceResolution));
    members.emplace_back("BottleSizeEditor", Vec2Json(db.BottleSizeEditor));
    members.emplace_back("BottleThicknessEditor", Float(db.BottleThicknessEditor));
    members.emplace_back("BottleTopSpaceEditor", Float(db.BottleTopSpaceEditor));
    members.emplace_back("BackgroundColorEditor", ColorJson(db.BackgroundColorEditor));
    // The names in these lambdas must match the FIELD lines of the reader for the same struct.
    members.emplace_back("Skins", ListJson(db.Skins, [](const BottleSkinData& s) {
        return ordered{{"Name", s.Name}, {"BottleSprite", s.BottleSprite}, {"WaterSprite", s.WaterSprite},
                       {"SkinInShopSprite", s.SkinInShopSprite}};
    }));
    members.emplace_back("BackGrounds", ListJson(db.BackGrounds, [](const BgData& b) {
        return ordered{{"Name", b.Name}, {"BgSprite", b.BgSprite}, {"BgInShopSprite", b.BgInShopSprite},
                       {"DrawMode", static_cast<int>(b.DrawMode)}};
    }));
    members.emplace_back("Caps", ListJson(db.Caps, [](const CapData& c) {
        return ordered{{"Name", c.Name}, {"CapSprite", c.CapSprite}, {"CapInShopSprite", c.CapInShopSprite},
                       {"DrawMode", static_cast<int>(c.DrawMode)}};
    }));
    // Takes the tiers as they stand at the call; the list is mutable and may no longer be the one
    // that was loaded.
    members.emplace_back("cashRules", ListJson(db.cashRules, [](const CashRuleData& t) {
        return ordered{{"degree", t.degree}, {"cash", t.cash}, {"logindaylimit", t.logindaylimit},
                       {"videonumlimiit", t.videonumlimiit}, {"levellimit", t.levellimit}};
    }));
    members.emplace_back("challengeRewardDatas", ListJson(db.challengeRewardDatas, [](const ChallengeRewardData& d) {
        return ordered{{"RewardType", static_cast<int>(d.RewardType)}, {"RewardIndex", d.RewardIndex}};
    }));
    members.emplace_back("challengeRedEnvelope", ordered(db.challengeRedEnvelope));
    members.emplace_back("normalChallengeUnlockLevel", ordered(db.normalChallengeUnlockLevel));
    members.emplace_back("previewImage", strings(db.previewImage));
    members.emplace_back("previewDetailImage", strings(db.previewDetailImage));

    std::ostringstream out;
    out << "{\n";
    // The last member is flagged so that no comma follows it.
    for (std::size_t i = 0; i < members.size(); ++i) WriteMember(out, members[i].first, members[i].second, i + 1 == members.size());
    out << "}\n";
    return out.str();
}

}  // namespace WaterPuzzle
