#include "puzzle/PuzzleDatabaseJson.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/ContentRules.h"

namespace WaterPuzzle {
namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

// Thrown while reading; turned into the result's error at the top.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw ReadError(path + ": " + what); }

std::string TypeName(const json& j) { return j.type_name(); }

std::int32_t ReadInt(const json& j, const std::string& path) {
    if (!j.is_number_integer()) Fail(path, std::string("expected an integer, found ") + (j.is_number() ? "a fraction" : TypeName(j)));
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) Fail(path, "integer out of range");
        return static_cast<std::int32_t>(v);
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        Fail(path, "integer out of range");
    return static_cast<std::int32_t>(v);
}

float ReadFloat(const json& j, const std::string& path) {
    if (!j.is_number()) Fail(path, "expected a number, found " + TypeName(j));
    double v = j.get<double>();
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) Fail(path, "number out of range");
    return static_cast<float>(v);
}

bool ReadBool(const json& j, const std::string& path) {
    if (!j.is_boolean()) Fail(path, "expected true or false, found " + TypeName(j));
    return j.get<bool>();
}

std::string ReadString(const json& j, const std::string& path) {
    if (!j.is_string()) Fail(path, "expected a string, found " + TypeName(j));
    return j.get<std::string>();
}

template <typename E>
E ReadEnum(const json& j, const std::string& path, int maxValue, const char* typeName) {
    int v = ReadInt(j, path);
    if (v < 0 || v > maxValue)
        Fail(path, std::to_string(v) + " is not a " + typeName + " (0 to " + std::to_string(maxValue) + ")");
    return static_cast<E>(v);
}

const json& ExpectArray(const json& j, const std::string& path, std::size_t size = 0) {
    if (!j.is_array()) Fail(path, "expected an array, found " + TypeName(j));
    if (size != 0 && j.size() != size) Fail(path, "expected " + std::to_string(size) + " numbers, found " + std::to_string(j.size()));
    return j;
}

engine::Color ReadColor(const json& j, const std::string& path) {
    ExpectArray(j, path, 4);
    return {ReadFloat(j[0], path + "[0]"), ReadFloat(j[1], path + "[1]"), ReadFloat(j[2], path + "[2]"),
            ReadFloat(j[3], path + "[3]")};
}

engine::Vec2 ReadVec2(const json& j, const std::string& path) {
    ExpectArray(j, path, 2);
    return {ReadFloat(j[0], path + "[0]"), ReadFloat(j[1], path + "[1]")};
}

template <typename T, typename F>
std::vector<T> ReadList(const json& j, const std::string& path, F readElement) {
    ExpectArray(j, path);
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) out.push_back(readElement(j[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

// Reads the members of one object; members nobody asked for are refused, so a misspelt name
// cannot silently fall back to a default.
class ObjectReader {
public:
    ObjectReader(const json& j, std::string path) : object_(j), path_(std::move(path)) {
        if (!j.is_object()) Fail(path_, "expected an object, found " + TypeName(j));
    }

    template <typename F>
    void Field(const char* name, F&& read) {
        known_.push_back(name);
        auto it = object_.find(name);
        if (it != object_.end()) read(*it, path_.empty() ? std::string(name) : path_ + "." + name);
    }

    void Finish() const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const char* name : known_) known = known || it.key() == name;
            if (!known) Fail(path_.empty() ? std::string("puzzle database") : path_, "unknown member \"" + it.key() + "\"");
        }
    }

private:
    const json& object_;
    std::string path_;
    std::vector<const char*> known_;
};

#define READ(reader, target, field, fn) \
    reader.Field(#field, [&](const json& v, const std::string& p) { target.field = fn(v, p); })

WaterLayer ReadLayer(const json& j, const std::string& path) {
    WaterLayer layer;
    ObjectReader r(j, path);
    READ(r, layer, Amount, ReadFloat);
    READ(r, layer, ColorIndex, ReadInt);
    r.Finish();
    return layer;
}

BottleData ReadBottle(const json& j, const std::string& path) {
    BottleData bottle;
    ObjectReader r(j, path);
    r.Field("WaterLayers", [&](const json& v, const std::string& p) { bottle.WaterLayers = ReadList<WaterLayer>(v, p, ReadLayer); });
    r.Field("bottleType", [&](const json& v, const std::string& p) {
        bottle.bottleType = ReadEnum<BottleType>(v, p, static_cast<int>(BottleType::Tap), "BottleType");
    });
    r.Finish();
    return bottle;
}

LevelData ReadLevel(const json& j, const std::string& path) {
    LevelData level;
    ObjectReader r(j, path);
    READ(r, level, FullBottleCount, ReadInt);
    READ(r, level, EmptyBottleCount, ReadInt);
    READ(r, level, TwoColorBlockCount, ReadInt);
    READ(r, level, ThreeColorBlockCount, ReadInt);
    READ(r, level, Solution, ReadString);
    r.Field("BottleData", [&](const json& v, const std::string& p) { level.BottleData = ReadList<BottleData>(v, p, ReadBottle); });
    r.Field("restrictType", [&](const json& v, const std::string& p) {
        level.restrictType = ReadEnum<RestrictType>(v, p, static_cast<int>(RestrictType::None), "RestrictType");
    });
    r.Field("playType", [&](const json& v, const std::string& p) {
        level.playType = ReadEnum<PlayType>(v, p, static_cast<int>(PlayType::Tap), "PlayType");
    });
    READ(r, level, steps, ReadInt);
    READ(r, level, time, ReadInt);
    READ(r, level, bottles, ReadInt);
    READ(r, level, isNormalChallenge, ReadBool);
    READ(r, level, hasDividingWall, ReadBool);
    r.Finish();
    return level;
}

SpriteDrawMode ReadDrawMode(const json& j, const std::string& path) {
    return ReadEnum<SpriteDrawMode>(j, path, static_cast<int>(SpriteDrawMode::Tiled), "sprite draw mode");
}

BottleSkinData ReadSkin(const json& j, const std::string& path) {
    BottleSkinData s;
    ObjectReader r(j, path);
    READ(r, s, Name, ReadString);
    READ(r, s, BottleSprite, ReadString);
    READ(r, s, WaterSprite, ReadString);
    READ(r, s, SkinInShopSprite, ReadString);
    r.Finish();
    return s;
}

BgData ReadBg(const json& j, const std::string& path) {
    BgData b;
    ObjectReader r(j, path);
    READ(r, b, Name, ReadString);
    READ(r, b, BgSprite, ReadString);
    READ(r, b, BgInShopSprite, ReadString);
    READ(r, b, DrawMode, ReadDrawMode);
    r.Finish();
    return b;
}

CapData ReadCap(const json& j, const std::string& path) {
    CapData c;
    ObjectReader r(j, path);
    READ(r, c, Name, ReadString);
    READ(r, c, CapSprite, ReadString);
    READ(r, c, CapInShopSprite, ReadString);
    READ(r, c, DrawMode, ReadDrawMode);
    r.Finish();
    return c;
}

CashRuleData ReadCashRule(const json& j, const std::string& path) {
    CashRuleData t;
    ObjectReader r(j, path);
    READ(r, t, degree, ReadInt);
    READ(r, t, cash, ReadInt);
    READ(r, t, logindaylimit, ReadInt);
    READ(r, t, videonumlimiit, ReadInt);
    READ(r, t, levellimit, ReadInt);
    r.Finish();
    return t;
}

ChallengeRewardData ReadReward(const json& j, const std::string& path) {
    ChallengeRewardData d;
    ObjectReader r(j, path);
    r.Field("RewardType", [&](const json& v, const std::string& p) {
        d.RewardType = ReadEnum<RewardType>(v, p, static_cast<int>(RewardType::Background), "RewardType");
    });
    READ(r, d, RewardIndex, ReadInt);
    r.Finish();
    return d;
}

PuzzleDatabase ReadDatabase(const json& j) {
    PuzzleDatabase db;
    ObjectReader r(j, "");
    auto levels = [](const json& v, const std::string& p) { return ReadList<LevelData>(v, p, ReadLevel); };
    auto ints = [](const json& v, const std::string& p) { return ReadList<int>(v, p, ReadInt); };
    auto floats = [](const json& v, const std::string& p) { return ReadList<float>(v, p, ReadFloat); };
    auto strings = [](const json& v, const std::string& p) { return ReadList<std::string>(v, p, ReadString); };
    READ(r, db, LevelData, levels);
    READ(r, db, ChallengeLevelData, levels);
    READ(r, db, NormalChallengeLevelData, levels);
    r.Field("Palette", [&](const json& v, const std::string& p) { db.Palette = ReadList<engine::Color>(v, p, ReadColor); });
    READ(r, db, PuzzleColor, ReadColor);
    READ(r, db, CameraSize, floats);
    READ(r, db, BottleSize, ReadVec2);
    READ(r, db, ReferenceResolution, ReadVec2);
    READ(r, db, BottleSizeEditor, ReadVec2);
    READ(r, db, BottleThicknessEditor, ReadFloat);
    READ(r, db, BottleTopSpaceEditor, ReadFloat);
    READ(r, db, BackgroundColorEditor, ReadColor);
    r.Field("Skins", [&](const json& v, const std::string& p) { db.Skins = ReadList<BottleSkinData>(v, p, ReadSkin); });
    r.Field("BackGrounds", [&](const json& v, const std::string& p) { db.BackGrounds = ReadList<BgData>(v, p, ReadBg); });
    r.Field("Caps", [&](const json& v, const std::string& p) { db.Caps = ReadList<CapData>(v, p, ReadCap); });
    // Scratch of the random picks: accepted for symmetry with the asset, never kept.
    r.Field("tempIndexList", [&](const json& v, const std::string& p) { (void)ints(v, p); });
    r.Field("cashRules", [&](const json& v, const std::string& p) { db.cashRules = ReadList<CashRuleData>(v, p, ReadCashRule); });
    r.Field("challengeRewardDatas", [&](const json& v, const std::string& p) {
        db.challengeRewardDatas = ReadList<ChallengeRewardData>(v, p, ReadReward);
    });
    READ(r, db, challengeRedEnvelope, ints);
    READ(r, db, normalChallengeUnlockLevel, ints);
    READ(r, db, previewImage, strings);
    READ(r, db, previewDetailImage, strings);
    r.Finish();
    return db;
}

#undef READ

// Floats go through their shortest decimal form so that 0.9f is written 0.9, not 0.899999976.
ordered Float(float value) {
    if (value == std::floor(value) && std::fabs(value) < 1e7f) return ordered(static_cast<double>(value));
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = 0;
    std::from_chars(buffer, result.ptr, d);
    return ordered(d);
}

ordered Amount(float value) {
    if (value == std::floor(value) && std::fabs(value) < 1e7f) return ordered(static_cast<std::int64_t>(value));
    return Float(value);
}

ordered ColorJson(const engine::Color& c) { return ordered::array({Float(c.r), Float(c.g), Float(c.b), Float(c.a)}); }
ordered Vec2Json(const engine::Vec2& v) { return ordered::array({Float(v.x), Float(v.y)}); }

ordered LevelJson(const LevelData& level) {
    ordered bottles = ordered::array();
    for (const auto& bottle : level.BottleData) {
        ordered layers = ordered::array();
        for (const auto& layer : bottle.WaterLayers)
            layers.push_back(ordered{{"Amount", Amount(layer.Amount)}, {"ColorIndex", layer.ColorIndex}});
        bottles.push_back(ordered{{"WaterLayers", layers}, {"bottleType", static_cast<int>(bottle.bottleType)}});
    }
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
    out << "  " << ordered(name).dump() << ": ";
    const bool structured = value.is_array() && !value.empty() && (value[0].is_object() || value[0].is_array());
    if (!structured) {
        out << value.dump();
    } else {
        out << "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) out << "    " << value[i].dump() << (i + 1 < value.size() ? ",\n" : "\n");
        out << "  ]";
    }
    out << (last ? "\n" : ",\n");
}

}  // namespace

PuzzleDatabaseLoadResult LoadPuzzleDatabaseFromText(std::string_view text) {
    PuzzleDatabaseLoadResult result;
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        result.error = std::string("puzzle database: the text is not valid JSON: ") + e.what();
        return result;
    }
    PuzzleDatabase db;
    try {
        db = ReadDatabase(j);
    } catch (const ReadError& e) {
        result.error = e.what();
        return result;
    }
    const auto violations = ContentRules::CheckDatabase(db);
    if (!violations.empty()) {
        constexpr std::size_t kShown = 20;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PuzzleDatabaseLoadResult result;
        result.error = "cannot open puzzle database file " + path;
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto result = LoadPuzzleDatabaseFromText(text.str());
    if (!result.ok()) result.error = path + ": " + result.error;
    return result;
}

std::string WritePuzzleDatabaseJson(const PuzzleDatabase& db) {
    auto strings = [](const std::vector<std::string>& v) { return ordered(v); };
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
    for (std::size_t i = 0; i < members.size(); ++i) WriteMember(out, members[i].first, members[i].second, i + 1 == members.size());
    out << "}\n";
    return out.str();
}

}  // namespace WaterPuzzle
