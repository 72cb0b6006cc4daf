#include "puzzle/PuzzleDatabaseJson.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/JsonBinding.h"
#include "puzzle/ContentRules.h"

namespace WaterPuzzle {
namespace {

using engine::JsonField;
using engine::JsonFields;
using engine::JsonIn;
using engine::JsonOut;
using engine::JsonPath;

// Amounts are whole units in level data: written as integers, read as any number.
struct AmountCodec {
    [[maybe_unused]] static constexpr bool kStructured = false;
    float Read(JsonIn& in, const JsonPath& p) const { return in.Float(p); }
    void Write(JsonOut& out, float v) const {
        if (v == std::floor(v) && std::fabs(v) < 1e7f) out.Int(static_cast<std::int64_t>(v));
        else out.Float(v);
    }
};

// Enumerations as their integers, within the enumeration.
template <typename E>
struct EnumCodec {
    [[maybe_unused]] static constexpr bool kStructured = false;
    E max;
    const char* typeName;
    E Read(JsonIn& in, const JsonPath& p) const {
        const int v = in.Int32(p);
        if (v < 0 || v > static_cast<int>(max))
            JsonIn::Fail(p, std::to_string(v) + " is not a " + typeName + " (0 to " + std::to_string(static_cast<int>(max)) +
                                ")");
        return static_cast<E>(v);
    }
    void Write(JsonOut& out, E v) const { out.Int(static_cast<int>(v)); }
};

// Fixed-size arrays of numbers: colours as [r, g, b, a], 2D vectors as [x, y].
template <std::size_t N>
std::array<float, N> ReadFloats(JsonIn& in, const JsonPath& path) {
    std::array<float, N> out{};
    const std::size_t count = in.Elements(path, [&](const JsonPath& p) {
        const float v = in.Float(p);
        if (p.index < N) out[p.index] = v;
    });
    if (count != N) JsonIn::Fail(path, "expected " + std::to_string(N) + " numbers, found " + std::to_string(count));
    return out;
}

void WriteFloats(JsonOut& out, std::initializer_list<float> values) {
    out.BeginArray();
    for (float v : values) out.Float(v);
    out.EndArray();
}

struct ColorCodec {
    [[maybe_unused]] static constexpr bool kStructured = true;
    engine::Color Read(JsonIn& in, const JsonPath& p) const {
        const auto v = ReadFloats<4>(in, p);
        return {v[0], v[1], v[2], v[3]};
    }
    void Write(JsonOut& out, const engine::Color& c) const { WriteFloats(out, {c.r, c.g, c.b, c.a}); }
};

struct Vec2Codec {
    [[maybe_unused]] static constexpr bool kStructured = true;
    engine::Vec2 Read(JsonIn& in, const JsonPath& p) const {
        const auto v = ReadFloats<2>(in, p);
        return {v[0], v[1]};
    }
    void Write(JsonOut& out, const engine::Vec2& v) const { WriteFloats(out, {v.x, v.y}); }
};

template <typename T>
engine::JsonListCodec<engine::JsonObjectCodec<T>> ObjectList(const JsonFields<T>& fields) {
    return {{&fields}};
}

const auto kInts = engine::JsonListOf(engine::JsonInt32Codec{});
const auto kStrings = engine::JsonListOf(engine::JsonStringCodec{});
const EnumCodec<SpriteDrawMode> kDrawMode{SpriteDrawMode::Tiled, "sprite draw mode"};

// One table per struct, read and written alike; a member not listed is refused, so that a
// misspelt name cannot silently fall back to a default.
const JsonFields<WaterLayer>& LayerFields() {
    static const JsonFields<WaterLayer> fields = {
        engine::JsonMember("Amount", &WaterLayer::Amount, AmountCodec{}),
        engine::JsonInt32Member("ColorIndex", &WaterLayer::ColorIndex),
    };
    return fields;
}

const JsonFields<BottleData>& BottleFields() {
    static const JsonFields<BottleData> fields = {
        engine::JsonMember("WaterLayers", &BottleData::WaterLayers, ObjectList(LayerFields())),
        engine::JsonMember("bottleType", &BottleData::bottleType, EnumCodec<BottleType>{BottleType::Tap, "BottleType"}),
    };
    return fields;
}

const JsonFields<LevelData>& LevelFields() {
    using L = LevelData;
    static const JsonFields<L> fields = {
        engine::JsonInt32Member("FullBottleCount", &L::FullBottleCount),
        engine::JsonInt32Member("EmptyBottleCount", &L::EmptyBottleCount),
        engine::JsonInt32Member("TwoColorBlockCount", &L::TwoColorBlockCount),
        engine::JsonInt32Member("ThreeColorBlockCount", &L::ThreeColorBlockCount),
        engine::JsonStringMember("Solution", &L::Solution),
        engine::JsonMember("BottleData", &L::BottleData, ObjectList(BottleFields())),
        engine::JsonMember("restrictType", &L::restrictType, EnumCodec<RestrictType>{RestrictType::None, "RestrictType"}),
        engine::JsonMember("playType", &L::playType, EnumCodec<PlayType>{PlayType::Tap, "PlayType"}),
        engine::JsonInt32Member("steps", &L::steps),
        engine::JsonInt32Member("time", &L::time),
        engine::JsonInt32Member("bottles", &L::bottles),
        engine::JsonBoolMember("isNormalChallenge", &L::isNormalChallenge),
        engine::JsonBoolMember("hasDividingWall", &L::hasDividingWall),
    };
    return fields;
}

const JsonFields<BottleSkinData>& SkinFields() {
    using S = BottleSkinData;
    static const JsonFields<S> fields = {
        engine::JsonStringMember("Name", &S::Name),
        engine::JsonStringMember("BottleSprite", &S::BottleSprite),
        engine::JsonStringMember("WaterSprite", &S::WaterSprite),
        engine::JsonStringMember("SkinInShopSprite", &S::SkinInShopSprite),
    };
    return fields;
}

const JsonFields<BgData>& BgFields() {
    static const JsonFields<BgData> fields = {
        engine::JsonStringMember("Name", &BgData::Name),
        engine::JsonStringMember("BgSprite", &BgData::BgSprite),
        engine::JsonStringMember("BgInShopSprite", &BgData::BgInShopSprite),
        engine::JsonMember("DrawMode", &BgData::DrawMode, kDrawMode),
    };
    return fields;
}

const JsonFields<CapData>& CapFields() {
    static const JsonFields<CapData> fields = {
        engine::JsonStringMember("Name", &CapData::Name),
        engine::JsonStringMember("CapSprite", &CapData::CapSprite),
        engine::JsonStringMember("CapInShopSprite", &CapData::CapInShopSprite),
        engine::JsonMember("DrawMode", &CapData::DrawMode, kDrawMode),
    };
    return fields;
}

const JsonFields<CashRuleData>& CashRuleFields() {
    using C = CashRuleData;
    static const JsonFields<C> fields = {
        engine::JsonInt32Member("degree", &C::degree),
        engine::JsonInt32Member("cash", &C::cash),
        engine::JsonInt32Member("logindaylimit", &C::logindaylimit),
        engine::JsonInt32Member("videonumlimiit", &C::videonumlimiit),
        engine::JsonInt32Member("levellimit", &C::levellimit),
    };
    return fields;
}

const JsonFields<ChallengeRewardData>& RewardFields() {
    using R = ChallengeRewardData;
    static const JsonFields<R> fields = {
        engine::JsonMember("RewardType", &R::RewardType, EnumCodec<RewardType>{RewardType::Background, "RewardType"}),
        engine::JsonInt32Member("RewardIndex", &R::RewardIndex),
    };
    return fields;
}

const JsonFields<PuzzleDatabase>& DatabaseFields() {
    using D = PuzzleDatabase;
    static const JsonFields<D> fields = {
        engine::JsonMember("LevelData", &D::LevelData, ObjectList(LevelFields())),
        engine::JsonMember("ChallengeLevelData", &D::ChallengeLevelData, ObjectList(LevelFields())),
        engine::JsonMember("NormalChallengeLevelData", &D::NormalChallengeLevelData, ObjectList(LevelFields())),
        engine::JsonMember("Palette", &D::Palette, engine::JsonListOf(ColorCodec{})),
        engine::JsonMember("PuzzleColor", &D::PuzzleColor, ColorCodec{}),
        engine::JsonMember("CameraSize", &D::CameraSize, engine::JsonListOf(engine::JsonFloatCodec{})),
        engine::JsonMember("BottleSize", &D::BottleSize, Vec2Codec{}),
        engine::JsonMember("ReferenceResolution", &D::ReferenceResolution, Vec2Codec{}),
        engine::JsonMember("BottleSizeEditor", &D::BottleSizeEditor, Vec2Codec{}),
        engine::JsonFloatMember("BottleThicknessEditor", &D::BottleThicknessEditor),
        engine::JsonFloatMember("BottleTopSpaceEditor", &D::BottleTopSpaceEditor),
        engine::JsonMember("BackgroundColorEditor", &D::BackgroundColorEditor, ColorCodec{}),
        engine::JsonMember("Skins", &D::Skins, ObjectList(SkinFields())),
        engine::JsonMember("BackGrounds", &D::BackGrounds, ObjectList(BgFields())),
        engine::JsonMember("Caps", &D::Caps, ObjectList(CapFields())),
        // Scratch of the random picks: accepted for symmetry with the asset, never kept.
        engine::JsonIgnoredMember<D>("tempIndexList", kInts),
        engine::JsonMember("cashRules", &D::cashRules, ObjectList(CashRuleFields())),
        engine::JsonMember("challengeRewardDatas", &D::challengeRewardDatas, ObjectList(RewardFields())),
        engine::JsonMember("challengeRedEnvelope", &D::challengeRedEnvelope, kInts),
        engine::JsonMember("normalChallengeUnlockLevel", &D::normalChallengeUnlockLevel, kInts),
        engine::JsonMember("previewImage", &D::previewImage, kStrings),
        engine::JsonMember("previewDetailImage", &D::previewDetailImage, kStrings),
    };
    return fields;
}

const engine::JsonWording kWording{"puzzle database", engine::JsonSpelling::Colon};

}  // namespace

PuzzleDatabaseLoadResult LoadPuzzleDatabaseFromText(std::string_view text) {
    auto result = engine::LoadJsonFields(text, kWording, DatabaseFields(), engine::UnknownKeys::Reject);
    if (!result) return result;
    const auto violations = ContentRules::CheckDatabase(*result);
    if (!violations.empty()) {
        constexpr std::size_t kShown = 20;
        std::string error;
        for (std::size_t i = 0; i < violations.size() && i < kShown; ++i)
            error += (i ? "\n" : "") + violations[i].ToString();
        if (violations.size() > kShown) error += "\n... and " + std::to_string(violations.size() - kShown) + " more";
        return PuzzleDatabaseLoadResult::Fail(std::move(error));
    }
    return result;
}

PuzzleDatabaseLoadResult LoadPuzzleDatabaseFromFile(const std::string& path) {
    // A directory opens as a stream too, and its "size" is no size to allocate.
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    std::ifstream in;
    if (regular) in.open(path, std::ios::binary | std::ios::ate);
    if (!regular || !in) {
        std::string error = "cannot open puzzle database file " + path;
        if (!regular && std::filesystem::exists(path, ec)) error += " (not a regular file)";
        return PuzzleDatabaseLoadResult::Fail(std::move(error));
    }
    // One buffer of the file's size: no stream copies of a text of megabytes.
    std::string text;
    const std::streamoff size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    auto result = LoadPuzzleDatabaseFromText(text);
    if (!result.ok()) result.error = path + ": " + result.error;
    return result;
}

std::string WritePuzzleDatabaseJson(const PuzzleDatabase& db) {
    JsonOut out(engine::JsonLayout::Lines);
    engine::WriteJsonFields(out, db, DatabaseFields());
    return out.Finish();
}

}  // namespace WaterPuzzle
