/*
 * Tests a loaded puzzle database against the limits the game can run and gathers every breach as a
 * ContentViolation, so one run shows many faults instead of stopping at the first. CheckDatabase
 * takes the three level lists through CheckLevel, then the palette, sizes, shop lists and reward
 * tables through CheckEntries. Both append to one shared vector, by way of a Reporter that is
 * bound to a list name and entry index. CheckLevel hands its filled bottles to CheckBottle, which
 * also feeds a per-colour sum that is judged once all of them are read. An empty result means no
 * rule was broken.
 */
#include "puzzle/ContentRules.h"

#include <cmath>
#include <map>
#include <set>

#include "puzzle/solver/BoardModel.h"

namespace WaterPuzzle {

// A negative index stands for the whole list or field, so the brackets are left out: "BottleSize:
// width and height must be above 0".
std::string ContentViolation::ToString() const {
    if (index < 0) return list + ": " + rule;
    return list + "[" + std::to_string(index) + "]: " + rule;
}

namespace ContentRules {
namespace {

// Writes whole amounts without decimals, so 4.0 gives "4" while 2.5 gives "2.500000". The finite
// and 1e9 tests also guard the cast, since converting NaN, infinity or a huge float to long long
// is undefined.
std::string Num(float value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    return std::to_string(value);
}

// The finite test is needed because infinity equals its own floor and would otherwise count as
// whole.
bool IsWholePositive(float amount) {
    return std::isfinite(amount) && amount > 0 && amount == std::floor(amount);
}

// Both ends are allowed and alpha is held to the same range. NaN and infinity fail like any value
// outside it.
bool InUnitRange(const engine::Color& c) {
    auto ok = [](float v) { return std::isfinite(v) && v >= 0 && v <= 1; };
    return ok(c.r) && ok(c.g) && ok(c.b) && ok(c.a);
}

// Binds a list name and entry index so that a rule only has to supply its sentence. It keeps a
// reference to the output vector and must not outlive it.
class Reporter {
public:
    Reporter(std::string_view list, int index, std::vector<ContentViolation>& out) : list_(list), index_(index), out_(out) {}
    void operator()(std::string rule) const { out_.push_back({list_, index_, std::move(rule)}); }

private:
    std::string list_;
    int index_;
    std::vector<ContentViolation>& out_;
};

// Checks one filled bottle and adds its layers to colourTotals, which the caller shares between
// all bottles of the level. Breaches are reported under the level's index, so the bottle is named
// in the text instead.
void CheckBottle(const BottleData& bottle, int bottleIndex, int paletteSize, std::map<int, float>& colourTotals,
                 const Reporter& report) {
    const std::string where = "BottleData[" + std::to_string(bottleIndex) + "]";
    float total = 0;
    for (std::size_t j = 0; j < bottle.WaterLayers.size(); ++j) {
        const WaterLayer& layer = bottle.WaterLayers[j];
        const std::string layerName = where + " layer " + std::to_string(j);
        if (!IsWholePositive(layer.Amount))
            report(layerName + ": amount " + Num(layer.Amount) + " is not a whole number of units above 0");
        // A layer with a bad colour still counts in the sums below, so one wrong index can also
        // bring a report about that colour's total.
        if (layer.ColorIndex < 0 || layer.ColorIndex >= paletteSize)
            report(layerName + ": colour index " + std::to_string(layer.ColorIndex) + " is outside the palette of " +
                   std::to_string(paletteSize) + " colours");
        if (j > 0 && bottle.WaterLayers[j - 1].ColorIndex == layer.ColorIndex)
            report(where + ": layers " + std::to_string(j - 1) + " and " + std::to_string(j) + " are both colour " +
                   std::to_string(layer.ColorIndex) + " (the board never merges them, the bottle could never finish)");
        // A NaN or infinite amount was reported above. Adding it would spoil the sums and hide or
        // invent breaches in the other layers.
        if (std::isfinite(layer.Amount)) {
            total += layer.Amount;
            colourTotals[layer.ColorIndex] += layer.Amount;
        }
    }
    // Only the upper bound is tested: layers of 2 and 1 leave a part-filled bottle, which is
    // allowed, while 3 and 2 make 5 and are reported.
    if (total > static_cast<float>(kBottleUnits))
        report(where + " holds " + Num(total) + " units, at most " + std::to_string(kBottleUnits));
    // The enum may hold any number, so it is compared as an int. Tap is taken as the highest valid
    // value; an enumerator placed above it needs this bound moved.
    const int type = static_cast<int>(bottle.bottleType);
    if (type < 0 || type > static_cast<int>(BottleType::Tap))
        report(where + ": bottleType " + std::to_string(type) + " is not a BottleType");
}

}  // namespace

// Appends the breaches of one level. Two early returns stop the check when the counts cannot be
// used or bottle entries are lacking, because the later steps index and halve by those numbers;
// the rules after such a return then go unreported.
void CheckLevel(const LevelData& level, std::string_view listName, int index, const PuzzleDatabase& database,
                std::vector<ContentViolation>& out) {
    const Reporter report(listName, index, out);
    if (level.FullBottleCount < 0) report("FullBottleCount " + std::to_string(level.FullBottleCount) + " is negative");
    if (level.EmptyBottleCount < 0)
        report("EmptyBottleCount " + std::to_string(level.EmptyBottleCount) + " is negative");
    // Each count alone must fit the board before they are added up (two huge counts overflow).
    if (level.FullBottleCount > kMaxBottles)
        report("FullBottleCount " + std::to_string(level.FullBottleCount) + " is above " + std::to_string(kMaxBottles));
    if (level.EmptyBottleCount > kMaxBottles)
        report("EmptyBottleCount " + std::to_string(level.EmptyBottleCount) + " is above " + std::to_string(kMaxBottles));
    // Repeats the four conditions reported above as one gate, so that all count breaches are
    // listed before the check gives up.
    if (level.FullBottleCount < 0 || level.EmptyBottleCount < 0 || level.FullBottleCount > kMaxBottles ||
        level.EmptyBottleCount > kMaxBottles)
        return;

    // A total outside 2 to kMaxBottles is reported without returning, since the bottle entries can
    // still be read. Two counts of 10 pass the single limits but are caught here as a board of 20.
    const int n = level.BottleCount();
    if (n < 2) report("board of " + std::to_string(n) + " bottles, a pour needs at least 2");
    if (n > kMaxBottles) report("board of " + std::to_string(n) + " bottles, at most " + std::to_string(kMaxBottles));
    // The loops below read BottleData[i] for every i under FullBottleCount, so a shorter list has
    // to end the check here.
    if (static_cast<int>(level.BottleData.size()) < level.FullBottleCount) {
        report("has " + std::to_string(level.BottleData.size()) + " BottleData entries, fewer than FullBottleCount " +
               std::to_string(level.FullBottleCount));
        return;
    }

    // Only the first FullBottleCount entries reach the board; later ones are ignored by the game.
    std::map<int, float> colourTotals;
    // Held as int because colour indices are signed; against an unsigned size, -1 would turn into
    // a huge number in the comparison.
    const int paletteSize = static_cast<int>(database.Palette.size());
    for (int i = 0; i < level.FullBottleCount; ++i)
        CheckBottle(level.BottleData[static_cast<std::size_t>(i)], i, paletteSize, colourTotals, report);
    // Layers of 2, 1 and 2 units of one colour total 5 and are reported. The exact float
    // comparison works because valid amounts are small whole numbers, which floats add without
    // error. A colour that no layer uses has no entry here and is not reported.
    for (const auto& [colour, total] : colourTotals)
        if (total != static_cast<float>(kBottleUnits))
            report("colour " + std::to_string(colour) + " totals " + Num(total) + " units, expected " +
                   std::to_string(kBottleUnits));
    // A board that is done before the first touch never ends: completion is only checked when a
    // pour ends, so the level would sit there with nothing left to pour.
    if (n >= 2 && Solver::IsSolved(Solver::BoardFromLevel(level)))
        report("is already solved at the start (every bottle empty or full of one colour); it could never be finished");

    // Six or eight bottles pass, seven fail for being odd and four for being too few.
    if (level.hasDividingWall && (n % 2 != 0 || n < kWallMinBottles))
        report("a dividing wall needs an even number of bottles, at least " + std::to_string(kWallMinBottles) +
               "; the board has " + std::to_string(n));
    // A tap pours into bottle i + n/2, so it only exists for the upper row (with or without a wall).
    for (int i = 0; i < level.FullBottleCount; ++i)
        if (level.BottleData[static_cast<std::size_t>(i)].bottleType == BottleType::Tap && i >= n / 2)
            report("tap bottle " + std::to_string(i) + " is not in the upper row (indices below " +
                   std::to_string(n / 2) + ")");

    // None serves as the upper bound of the valid range, as Tap does for the play type below.
    const int restrict = static_cast<int>(level.restrictType);
    if (restrict < 0 || restrict > static_cast<int>(RestrictType::None))
        report("restrictType " + std::to_string(restrict) + " is not a RestrictType");
    const int play = static_cast<int>(level.playType);
    if (play < 0 || play > static_cast<int>(PlayType::Tap)) report("playType " + std::to_string(play) + " is not a PlayType");
    // A limit is judged only under the restriction that names it, so steps of 0 pass on a level
    // limited by time or by nothing.
    if (level.restrictType == RestrictType::Steps && level.steps <= 0)
        report("a Steps restriction needs steps above 0, has " + std::to_string(level.steps));
    if (level.restrictType == RestrictType::Time && level.time <= 0)
        report("a Time restriction needs time above 0, has " + std::to_string(level.time));
}

namespace {

// Applies the same name and sprite rules to any shop entry type. The sprites callable returns
// pairs of a field label and a pointer into the entry, so it must take the entry by reference for
// the pointers to stay valid.
template <typename T, typename SpriteFields>
void CheckShopList(const std::vector<T>& list, std::string_view listName, SpriteFields sprites,
                   std::vector<ContentViolation>& out) {
    // Kept per call, so a skin and a cap may share a name while two skins may not.
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Reporter report(listName, static_cast<int>(i), out);
        const T& entry = list[i];
        // An empty name is never put into the set, so several nameless entries are each reported
        // as empty and not as duplicates.
        if (entry.Name.empty()) report("Name is empty");
        else if (!names.insert(entry.Name).second)
            report("Name \"" + entry.Name + "\" is used by an earlier entry (the record keys items by name)");
        for (const auto& [field, value] : sprites(entry))
            if (value->empty()) report(std::string(field) + " names no sprite file");
    }
}

// Compares the stored number with the enum's range, because a cast enum can hold values that have
// no enumerator.
template <typename T>
void CheckDrawMode(const T& entry, const Reporter& report) {
    const int mode = static_cast<int>(entry.DrawMode);
    if (mode < 0 || mode > static_cast<int>(SpriteDrawMode::Tiled))
        report("DrawMode " + std::to_string(mode) + " is not 0, 1 or 2");
}

}  // namespace

// Checks all that does not belong to a single level. Breaches of a field as a whole carry index
// -1.
void CheckEntries(const PuzzleDatabase& db, std::vector<ContentViolation>& out) {
    for (std::size_t i = 0; i < db.Palette.size(); ++i)
        if (!InUnitRange(db.Palette[i])) Reporter("Palette", static_cast<int>(i), out)("a component lies outside 0..1");
    if (!InUnitRange(db.PuzzleColor)) Reporter("PuzzleColor", -1, out)("a component lies outside 0..1");

    // A database with all three level lists empty may leave the camera table short or empty.
    const bool anyLevel = !db.LevelData.empty() || !db.ChallengeLevelData.empty() || !db.NormalChallengeLevelData.empty();
    // The extra-bottle booster can grow any board up to the maximum, so the table must reach it.
    const int cameraNeeded = CameraEntriesFor(kMaxBottles);
    // For 14 bottles the table needs (14 + 1) / 2 + 1 = 8 entries, so that index 7 exists.
    if (anyLevel && static_cast<int>(db.CameraSize.size()) < cameraNeeded)
        Reporter("CameraSize", -1, out)("has " + std::to_string(db.CameraSize.size()) + " entries; boards grow to " +
                                        std::to_string(kMaxBottles) + " bottles with extra bottles and need " +
                                        std::to_string(cameraNeeded));
    // Entries beyond the needed count are checked as well.
    for (std::size_t i = 0; i < db.CameraSize.size(); ++i)
        if (!(std::isfinite(db.CameraSize[i]) && db.CameraSize[i] > 0))
            Reporter("CameraSize", static_cast<int>(i), out)("size " + Num(db.CameraSize[i]) + " is not above 0");
    // Written as a negated "above 0" so that NaN, for which every ordered comparison is false, is
    // reported too.
    if (!(db.BottleSize.x > 0 && db.BottleSize.y > 0)) Reporter("BottleSize", -1, out)("width and height must be above 0");

    CheckShopList(db.Skins, "Skins", [](const BottleSkinData& s) {
        return std::vector<std::pair<const char*, const std::string*>>{
            {"BottleSprite", &s.BottleSprite}, {"WaterSprite", &s.WaterSprite}, {"SkinInShopSprite", &s.SkinInShopSprite}};
    }, out);
    CheckShopList(db.BackGrounds, "BackGrounds", [](const BgData& b) {
        return std::vector<std::pair<const char*, const std::string*>>{{"BgSprite", &b.BgSprite},
                                                                      {"BgInShopSprite", &b.BgInShopSprite}};
    }, out);
    CheckShopList(db.Caps, "Caps", [](const CapData& c) {
        return std::vector<std::pair<const char*, const std::string*>>{{"CapSprite", &c.CapSprite},
                                                                      {"CapInShopSprite", &c.CapInShopSprite}};
    }, out);
    // Draw modes are checked apart from the shared shop rules because skins have no such field.
    for (std::size_t i = 0; i < db.BackGrounds.size(); ++i) CheckDrawMode(db.BackGrounds[i], Reporter("BackGrounds", static_cast<int>(i), out));
    for (std::size_t i = 0; i < db.Caps.size(); ++i) CheckDrawMode(db.Caps[i], Reporter("Caps", static_cast<int>(i), out));

    // Tiers may come in any order and degrees may leave gaps; only a repeated degree is a breach.
    std::set<int> degrees;
    for (std::size_t i = 0; i < db.cashRules.size(); ++i) {
        const Reporter report("cashRules", static_cast<int>(i), out);
        const CashRuleData& tier = db.cashRules[i];
        if (tier.cash <= 0) report("cash " + std::to_string(tier.cash) + " is not above 0");
        // Zero is allowed in all three limits, and one report covers however many of them are
        // negative.
        if (tier.logindaylimit < 0 || tier.videonumlimiit < 0 || tier.levellimit < 0) report("a limit is negative");
        if (!degrees.insert(tier.degree).second)
            report("degree " + std::to_string(tier.degree) + " is used by an earlier tier");
    }

    for (std::size_t i = 0; i < db.challengeRewardDatas.size(); ++i) {
        const Reporter report("challengeRewardDatas", static_cast<int>(i), out);
        const ChallengeRewardData& reward = db.challengeRewardDatas[i];
        const std::string index = std::to_string(reward.RewardIndex);
        // RewardType decides how RewardIndex is read, so each case has its own range.
        switch (reward.RewardType) {
        case RewardType::Bottle:
        case RewardType::UndoTime:
            if (reward.RewardIndex < 1) report("a count reward needs RewardIndex of at least 1, has " + index);
            break;
        // Indices count from 0: with 5 skins, 0 to 4 are valid. With an empty list no skin reward
        // can pass.
        case RewardType::BottleSkin:
            if (reward.RewardIndex < 0 || reward.RewardIndex >= static_cast<int>(db.Skins.size()))
                report("RewardIndex " + index + " is not an index of Skins");
            break;
        case RewardType::Background:
            if (reward.RewardIndex < 0 || reward.RewardIndex >= static_cast<int>(db.BackGrounds.size()))
                report("RewardIndex " + index + " is not an index of BackGrounds");
            break;
        // Reached by a number that none of the cases covers. RewardIndex is not judged then, as
        // its meaning is unknown.
        default:
            report("RewardType " + std::to_string(static_cast<int>(reward.RewardType)) + " is not a RewardType");
        }
    }
    // An amount of 0 is accepted here.
    for (std::size_t i = 0; i < db.challengeRedEnvelope.size(); ++i)
        if (db.challengeRedEnvelope[i] < 0)
            Reporter("challengeRedEnvelope", static_cast<int>(i), out)("amount " + std::to_string(db.challengeRedEnvelope[i]) + " is negative");
    for (std::size_t i = 0; i < db.normalChallengeUnlockLevel.size(); ++i)
        if (db.normalChallengeUnlockLevel[i] < 1)
            Reporter("normalChallengeUnlockLevel", static_cast<int>(i), out)(
                "level number " + std::to_string(db.normalChallengeUnlockLevel[i]) + " is below 1 (numbers count from 1)");
    for (std::size_t i = 0; i < db.previewImage.size(); ++i)
        if (db.previewImage[i].empty()) Reporter("previewImage", static_cast<int>(i), out)("names no sprite file");
    for (std::size_t i = 0; i < db.previewDetailImage.size(); ++i)
        if (db.previewDetailImage[i].empty()) Reporter("previewDetailImage", static_cast<int>(i), out)("names no sprite file");
}

// Runs every check without stopping early. Violations keep the order of the calls below, and their
// indices count from 0 within each list.
std::vector<ContentViolation> CheckDatabase(const PuzzleDatabase& db) {
    std::vector<ContentViolation> out;
    auto levels = [&](const std::vector<LevelData>& list, std::string_view name) {
        for (std::size_t i = 0; i < list.size(); ++i) CheckLevel(list[i], name, static_cast<int>(i), db, out);
    };
    levels(db.LevelData, "LevelData");
    levels(db.ChallengeLevelData, "ChallengeLevelData");
    levels(db.NormalChallengeLevelData, "NormalChallengeLevelData");
    CheckEntries(db, out);
    return out;
}

}  // namespace ContentRules
}  // namespace WaterPuzzle
