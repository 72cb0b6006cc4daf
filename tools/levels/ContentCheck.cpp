/*
 * Checks a loaded level database, gathers the broken rules in one report and prints a summary
 * table from it. CheckContent runs the whole-database checks first on the calling thread, then
 * lets worker threads solve the levels, each level writing to its own slot, and appends their
 * findings in level order. PrintSummary combines that report with the database again, so it must
 * be given the same database that was checked. A finding in one level does not stop the checks of
 * the others.
 */
#include "tools/levels/ContentCheck.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <iomanip>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/render/Image.h"
#include "puzzle/solver/BoardModel.h"
#include "puzzle/solver/Solver.h"
#include "tools/levels/ColorVision.h"
#include "tools/levels/RestrictionRules.h"
#include "tools/levels/StaticContent.h"

namespace WaterLevels {
namespace {

using WaterPuzzle::BottleType;
using WaterPuzzle::ContentViolation;
using WaterPuzzle::LevelData;
using WaterPuzzle::PuzzleDatabase;
using WaterPuzzle::RestrictType;
namespace Solver = WaterPuzzle::Solver;

// The kind selects the restriction rules in CheckLevel: Main levels must have no restriction, the
// other two kinds must have one, and only NormalChallenge levels may set isNormalChallenge.
enum class ListKind { Main, Challenge, NormalChallenge };

// Points into the database, which must outlive it. The name goes into violations and level
// reports, and PrintSummary finds a list's reports by it.
struct ListRef {
    const char* name;
    ListKind kind;
    const std::vector<LevelData>* levels;
};

// The order here is the order of the work items, the level reports and the rows of the summary
// table.
std::vector<ListRef> Lists(const PuzzleDatabase& db) {
    return {{"LevelData", ListKind::Main, &db.LevelData},
            {"ChallengeLevelData", ListKind::Challenge, &db.ChallengeLevelData},
            {"NormalChallengeLevelData", ListKind::NormalChallenge, &db.NormalChallengeLevelData}};
}

// Rounds for display only. The checks compare the unrounded value, so a lightness of 34.96 fails a
// limit of 35 although it prints as 35.0.
std::string Fixed(double v, int digits = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

// Looks only at the first FullBottleCount bottles, and stops earlier if BottleData is shorter;
// bottles past that count are ignored.
bool HasType(const LevelData& level, BottleType type) {
    for (int i = 0; i < level.FullBottleCount && i < static_cast<int>(level.BottleData.size()); ++i)
        if (level.BottleData[static_cast<std::size_t>(i)].bottleType == type) return true;
    return false;
}

// An index of -1 marks a finding about a list as a whole; findings about one entry carry that
// entry's index.
void CheckListSizes(const PuzzleDatabase& db, std::vector<ContentViolation>& out) {
    auto atLeast = [&](const char* list, std::size_t size, std::size_t needed, const std::string& why) {
        if (size < needed)
            out.push_back({list, -1, "has " + std::to_string(size) + " entries, needs at least " + std::to_string(needed) + " (" + why + ")"});
    };
    atLeast("LevelData", db.LevelData.size(), kMinMainLevels, "after the last level the game replays levels 400 to 499");
    atLeast("ChallengeLevelData", db.ChallengeLevelData.size(), kMinChallengeLevels, "one per sign-in day for two months");
    atLeast("NormalChallengeLevelData", db.NormalChallengeLevelData.size(), kNormalChallenges, "the ladder has nine rows");
    atLeast("challengeRewardDatas", db.challengeRewardDatas.size(), kChallengeRewards, "rewards cycle over 14 entries");
    atLeast("challengeRedEnvelope", db.challengeRedEnvelope.size(), 7, "envelopes cycle over 7 days");
    atLeast("Skins", db.Skins.size(), kShopItems, "the shop shows six tiles");
    atLeast("BackGrounds", db.BackGrounds.size(), kShopItems, "the shop shows six tiles");
    atLeast("Caps", db.Caps.size(), kShopItems, "the shop shows six tiles");
    atLeast("cashRules", db.cashRules.size(), 1, "the start page pays the first tier");
    atLeast("Palette", db.Palette.size(), 12, "levels draw up to 12 colours");

    const std::size_t normal = db.NormalChallengeLevelData.size();
    // Compares with the actual number of normal challenges, not the required minimum, so adding a
    // challenge means extending these three lists too.
    auto onePerChallenge = [&](const char* list, std::size_t size) {
        if (size != normal)
            out.push_back({list, -1, "has " + std::to_string(size) + " entries, one per normal challenge (" + std::to_string(normal) + ") expected"});
    };
    onePerChallenge("previewImage", db.previewImage.size());
    onePerChallenge("previewDetailImage", db.previewDetailImage.size());
    onePerChallenge("normalChallengeUnlockLevel", db.normalChallengeUnlockLevel.size());
    for (std::size_t i = 0; i < db.normalChallengeUnlockLevel.size(); ++i) {
        const int level = db.normalChallengeUnlockLevel[i];
        // A value equal to the list size is accepted: with 500 main levels, 500 passes and 501 is
        // reported.
        if (level > static_cast<int>(db.LevelData.size()))
            out.push_back({"normalChallengeUnlockLevel", static_cast<int>(i), "level " + std::to_string(level) + " is past the last main level"});
        // Equal neighbours are reported as well, since the levels must rise strictly.
        if (i > 0 && level <= db.normalChallengeUnlockLevel[i - 1])
            out.push_back({"normalChallengeUnlockLevel", static_cast<int>(i), "unlock levels must rise along the ladder"});
    }
    // The ladder shows a bottle or undo icon with a count in the first six slots of each week.
    for (std::size_t i = 0; i < db.challengeRewardDatas.size(); ++i) {
        const auto type = db.challengeRewardDatas[i].RewardType;
        // Indices 6, 13, 20 and so on are the seventh slots, which may hold any reward type.
        if (i % 7 != 6 && type != RewardType::Bottle && type != RewardType::UndoTime)
            out.push_back({"challengeRewardDatas", static_cast<int>(i),
                           "slots 1-6 of a week show a bottle or undo count; skins and backgrounds belong in the seventh"});
    }
}

// The colour families a player expects to find among the waters, each by a typical sRGB tone; a
// palette colour belongs to the family whose tone is nearest (CIEDE2000, normal vision).
struct Family {
    const char* name;
    engine::Color tone;
};
// Built on the first call and kept, so the name pointers and the returned reference stay valid for
// the whole run.
const std::vector<Family>& Families() {
    static const std::vector<Family> families{
        {"red", {0.86f, 0.10f, 0.10f, 1}},    {"orange", {1.00f, 0.55f, 0.05f, 1}}, {"yellow", {0.98f, 0.88f, 0.10f, 1}},
        {"green", {0.20f, 0.72f, 0.25f, 1}},  {"blue", {0.15f, 0.40f, 0.92f, 1}},   {"purple", {0.55f, 0.25f, 0.85f, 1}},
        {"pink", {1.00f, 0.45f, 0.72f, 1}},   {"cyan", {0.10f, 0.80f, 0.85f, 1}},   {"brown", {0.55f, 0.33f, 0.15f, 1}},
        {"grey", {0.55f, 0.55f, 0.55f, 1}},
    };
    return families;
}
// Cyan, brown and grey are known families but not required ones. Each name here must be spelled as
// in Families(), or it would be reported missing whatever the palette holds.
constexpr std::array<const char*, 7> kRequiredFamilies{"red", "orange", "yellow", "green", "blue", "purple", "pink"};

// Picks the nearest tone however far away it is, so every ordinary colour lands in some family. On
// a tie the family listed first wins, because only a strictly smaller distance replaces it.
const char* FamilyOf(const engine::Color& c) {
    const Lab lab = SeenAs(c, Vision::Normal);
    const char* best = "";
    double bestDistance = 1e9;
    for (const Family& f : Families()) {
        const double d = DeltaE2000(lab, SeenAs(f.tone, Vision::Normal));
        if (d < bestDistance) {
            best = f.name;
            bestDistance = d;
        }
    }
    return best;
}

void CheckPalette(const PuzzleDatabase& db, CheckReport& report) {
    auto& out = report.violations;
    std::vector<engine::Color> colours = db.Palette;
    // The hidden colour is appended last, so it goes through the same lightness and pair checks as
    // the waters. Its index is the palette size, and name() uses that to label it.
    colours.push_back(db.PuzzleColor);
    const std::size_t hidden = colours.size() - 1;
    auto name = [&](std::size_t i) { return i == hidden ? std::string("PuzzleColor") : "colour " + std::to_string(i); };

    std::ostringstream note;
    double darkest = 1000;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const double L = SeenAs(colours[i], Vision::Normal).L;
        darkest = std::min(darkest, L);
        // Dark water reads as an empty or shadowed bottle; the hidden colour is held to the same.
        if (L < kMinPaletteLightness)
            out.push_back({"Palette", static_cast<int>(std::min(i, hidden)),
                           name(i) + " has L* " + Fixed(L) + ", need at least " + Fixed(kMinPaletteLightness)});
    }
    note << "palette: " << db.Palette.size() << " colours and PuzzleColor, lowest L* " << Fixed(darkest)
         << " (need " << Fixed(kMinPaletteLightness) << "); closest pair CIEDE2000";
    for (Vision vision : kVisions) {
        // The simulated visions get a lower limit than normal vision, so a pair 16 apart fails
        // under normal vision but passes under protanopia.
        const double need = vision == Vision::Normal ? kMinPaletteDistance : kMinSimulatedPaletteDistance;
        // Each colour is converted once per vision before the pairs are compared; 12 waters and
        // the hidden colour make 78 pairs.
        std::vector<Lab> seen;
        for (const auto& c : colours) seen.push_back(SeenAs(c, vision));
        // Only a starting value above the expected distances; with no pair to compare it is what
        // the note shows.
        double closest = 1000;
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                const double d = DeltaE2000(seen[i], seen[j]);
                closest = std::min(closest, d);
                if (d < need)
                    out.push_back({"Palette", static_cast<int>(std::min(i, hidden)),
                                   name(i) + " and " + name(j) + " are only " + Fixed(d) + " apart (CIEDE2000) under " +
                                       ToString(vision) + ", need " + Fixed(need)});
            }
        note << (vision == Vision::Normal ? " " : ", ") << ToString(vision) << " " << Fixed(closest) << " (need "
             << Fixed(need) << ")";
    }

    std::map<std::string, int> families;
    // Counts the palette alone, so PuzzleColor cannot stand in for a missing family.
    for (const auto& c : db.Palette) ++families[FamilyOf(c)];
    note << "; families:";
    for (const auto& [family, count] : families) note << " " << family << (count > 1 ? " x" + std::to_string(count) : "");
    // The map is keyed by std::string, so this lookup compares the text of the names, not their
    // pointers.
    for (const char* family : kRequiredFamilies)
        if (!families.count(family))
            out.push_back({"Palette", -1, std::string("has no ") + family + " colour (a player looks for red, orange, yellow, "
                                                                 "green, blue, purple and pink)"});
    report.paletteNote = note.str();
}

// Mean colour of a picture, weighted by opacity.
std::optional<engine::Color> MeanTone(const std::string& path, std::string& error) {
    engine::StbImageLoader loader;
    auto image = loader.Load(path, error);
    if (!image) return std::nullopt;
    double r = 0, g = 0, b = 0, weight = 0;
    // Steps through whole RGBA pixels; the i + 3 bound keeps the reads inside the buffer.
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        // Weighting by alpha keeps see-through pixels from tinting the mean: an opaque pixel with
        // red 255 and a black one with alpha 51 give 255 / 1.2 = 212.5, not 127.5.
        const double a = image->rgba[i + 3] / 255.0;
        r += a * image->rgba[i];
        g += a * image->rgba[i + 1];
        b += a * image->rgba[i + 2];
        weight += a;
    }
    // Without any opacity the divisions below would be by zero. The error text is set here because
    // the caller puts it in its violation.
    if (weight <= 0) {
        error = "fully transparent";
        return std::nullopt;
    }
    // The mean is taken over the encoded sRGB values and scaled to 0..1, the form SeenAs expects
    // before it linearises.
    return engine::Color(static_cast<float>(r / weight / 255), static_cast<float>(g / weight / 255),
                         static_cast<float>(b / weight / 255), 1.0f);
}

void CheckBackgrounds(const PuzzleDatabase& db, const std::string& spritesDir, CheckReport& report) {
    // Without a folder the measurement is skipped, and the report says so in its note instead of
    // as a violation.
    if (spritesDir.empty()) {
        report.backgroundNote = "background contrast not measured (no sprites folder beside the file)";
        return;
    }
    double closest = 1e9;
    std::string closestText;
    for (std::size_t k = 0; k < db.BackGrounds.size(); ++k) {
        std::string error;
        const std::string path = spritesDir + "/" + db.BackGrounds[k].BgSprite;
        const auto tone = MeanTone(path, error);
        // A picture that cannot be read is a finding of its own, and the remaining backgrounds are
        // still measured.
        if (!tone) {
            report.violations.push_back({"BackGrounds", static_cast<int>(k), "cannot read " + path + ": " + error});
            continue;
        }
        for (std::size_t i = 0; i < db.Palette.size(); ++i)
            for (Vision vision : kVisions) {
                // Both colours go through the same simulation, because the distance only means
                // something between two colours seen by the same eyes.
                const double d = DeltaE2000(SeenAs(db.Palette[i], vision), SeenAs(*tone, vision));
                const std::string text = "colour " + std::to_string(i) + " on " + db.BackGrounds[k].BgSprite + " under " + ToString(vision);
                if (d < closest) {
                    closest = d;
                    closestText = text;
                }
                // Reports every failing combination of water colour, background and vision, filed
                // under the water colour's palette index.
                if (d < kMinBackgroundDistance)
                    report.violations.push_back({"Palette", static_cast<int>(i), "only " + Fixed(d) + " (CIEDE2000) from the mean tone of " +
                                                 db.BackGrounds[k].BgSprite + " under " + ToString(vision) +
                                                 ", need " + Fixed(kMinBackgroundDistance)});
            }
    }
    report.backgroundNote = "backgrounds: " + std::to_string(db.BackGrounds.size()) + " measured, closest water colour " +
                            Fixed(closest) + " apart (" + closestText + ")";
}

// Rules of one level beyond the loader's; `solved` is filled in.
void CheckLevel(const ListRef& list, int index, const LevelData& level, LevelReport& report,
                std::vector<ContentViolation>& out) {
    auto fail = [&](std::string rule) { out.push_back({list.name, index, std::move(rule)}); };
    // The rules on tap levels form a ring: a wall requires the Tap type, the Tap type requires a
    // tap bottle, and a tap bottle requires the wall. A level therefore has all three or none, or
    // gets at least one finding.
    const bool hasTap = HasType(level, BottleType::Tap);
    if (level.hasDividingWall && level.playType != PlayType::Tap)
        fail("a walled level must be a Tap level: the extra bottle it would otherwise offer shifts the rows");
    if (hasTap && !level.hasDividingWall) fail("tap bottles need the dividing wall (it draws their pipes)");
    if (level.playType == PlayType::Tap && !hasTap) fail("a Tap level has no tap bottle");
    // Checked in this direction only: a locked bottle in a level of another type is not reported.
    if (level.playType == PlayType::Lock && !HasType(level, BottleType::Lock)) fail("a Lock level has no locked bottle");
    if (list.kind == ListKind::Main && level.restrictType != RestrictType::None)
        fail("main levels carry no restriction (the game only enforces them in challenges)");
    if (list.kind != ListKind::Main && level.restrictType == RestrictType::None) fail("a challenge level needs a restriction");
    if (level.isNormalChallenge != (list.kind == ListKind::NormalChallenge))
        fail(std::string("isNormalChallenge should be ") + (list.kind == ListKind::NormalChallenge ? "true" : "false"));

    const Solver::Board board = Solver::BoardFromLevel(level);
    // Stops before solving and leaves report.solved false, so the level stays out of the move
    // statistics.
    if (Solver::IsSolved(board)) {
        fail("the board is finished before the first move, so no pour can end the level");
        return;
    }
    const Solver::SolveResult solved = Solver::Solve(board);
    // Time and node count are stored before the status is examined, so levels the solver fails on
    // still count towards the total and the slowest level.
    report.seconds = solved.stats.seconds;
    report.nodes = solved.stats.stored;
    if (solved.status != Solver::SolveStatus::Solved) {
        fail(std::string("cannot be finished without the extra bottle: ") + Solver::ToString(solved.status) +
             (solved.error.empty() ? "" : " (" + solved.error + ")"));
        return;
    }
    // Plays the moves again from the starting board, so the solver's word is not taken alone. The
    // replay also yields the amount of each pour, which the time limit below needs.
    const auto replay = Solver::Replay(board, solved.moves);
    if (!replay.legal || !replay.solved) {
        fail("the solver's solution does not replay under the board rules (solver fault)");
        return;
    }
    // Set only after the replay succeeds. The checks on the written solution and on the limits
    // rest on these moves, so they are not reached for a level without a confirmed solution.
    report.solved = true;
    report.length = static_cast<int>(solved.moves.size());
    report.optimal = solved.optimal;

    // The written solution is optional. Text that does not parse gets an empty replay result and
    // fails through the first condition below.
    if (!level.Solution.empty()) {
        const auto written = Solver::ParseSolution(level.Solution);
        const auto check = written ? Solver::Replay(board, *written) : Solver::ReplayResult{};
        if (!written || !check.legal || !check.solved) fail("its Solution text does not finish the level");
    }
    // Measured against the length the solver found, which is the shortest possible only when
    // report.optimal is set.
    if (level.restrictType == RestrictType::Steps && level.steps < MinimumSteps(report.length))
        fail("steps " + std::to_string(level.steps) + " leave no spare move over the " + std::to_string(report.length) +
             "-move solution (the move using the last step fails the level); need at least " +
             std::to_string(MinimumSteps(report.length)));
    if (level.restrictType == RestrictType::Time) {
        // The limit comes from the solution's moves together with how much each one pours, not
        // from the move count alone.
        const int needed = MinimumSeconds(SolutionSeconds(solved.moves, replay.amounts));
        if (level.time < needed)
            fail("time " + std::to_string(level.time) + " s is too short: playing the solution takes " +
                 Fixed(SolutionSeconds(solved.moves, replay.amounts)) + " s, need at least " + std::to_string(needed));
    }
}

void CheckSpecialLevels(const PuzzleDatabase& db, std::vector<ContentViolation>& out) {
    if (!db.LevelData.empty()) {
        // The guide's hand points at bottle 0, then bottle 1.
        const LevelData& first = db.LevelData[0];
        // Replays exactly one move, so the tutorial level must be complete after that pour; a
        // legal pour that leaves work to do is reported.
        const auto replay = Solver::Replay(Solver::BoardFromLevel(first), {{0, 1, false}});
        if (first.BottleCount() < 2 || !replay.legal || !replay.solved)
            out.push_back({"LevelData", 0, "the tutorial level must be finished by pouring bottle 0 into bottle 1"});
    }
    if (!db.NormalChallengeLevelData.empty() && !HasType(db.NormalChallengeLevelData[0], BottleType::Tap))
        out.push_back({"NormalChallengeLevelData", 0, "the first normal challenge is where the guide explains taps; it needs a tap bottle"});
}

}  // namespace

CheckReport CheckContent(const PuzzleDatabase& db, int jobs, const std::string& spritesDir) {
    CheckReport report;
    // The loader's rules come first and the per-level findings last, which is the order of the
    // violations in the report.
    report.violations = WaterPuzzle::ContentRules::CheckDatabase(db);
    CheckListSizes(db, report.violations);
    CheckPalette(db, report);
    CheckBackgrounds(db, spritesDir, report);
    CheckSpecialLevels(db, report.violations);

    struct Work {
        ListRef list;
        int index;
    };
    std::vector<Work> work;
    for (const ListRef& list : Lists(db))
        for (std::size_t i = 0; i < list.levels->size(); ++i) work.push_back({list, static_cast<int>(i)});
    // Both vectors get their full size before any thread starts. They never grow while the workers
    // run, so the references the workers hold stay valid, and two threads never write to the same
    // element.
    report.levels.resize(work.size());
    std::vector<std::vector<ContentViolation>> found(work.size());
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        // fetch_add returns the old value, so each index is handed out once. With three levels and
        // two threads the indices 0, 1 and 2 are solved, and the values 3 and 4 end the two loops.
        for (std::size_t j; (j = next.fetch_add(1)) < work.size();) {
            const Work& w = work[j];
            LevelReport& level = report.levels[j];
            level.list = w.list.name;
            level.index = w.index;
            CheckLevel(w.list, w.index, (*w.list.levels)[static_cast<std::size_t>(w.index)], level, found[j]);
        }
    };
    std::vector<std::thread> pool;
    // Zero or a negative number of jobs still starts one worker, so the levels are always
    // processed.
    for (int t = 0; t < std::max(1, jobs); ++t) pool.emplace_back(run);
    // All workers must finish before the merge below reads their results, and before the locals
    // that run captures by reference go away.
    for (auto& thread : pool) thread.join();
    // Merging by work index makes the report's order independent of which thread finished first.
    for (auto& list : found) report.violations.insert(report.violations.end(), list.begin(), list.end());
    return report;
}

namespace {

// Takes a copy, so sorting leaves the caller's order alone. The position is rounded to the nearest
// rank: for ten values and p = 0.9 it is 0.9 * 9 + 0.5 = 8.6, cut to index 8, the ninth smallest.
// An empty list gives 0.
int Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

const char* PlayName(PlayType type) {
    switch (type) {
    case PlayType::Default: return "Default";
    case PlayType::HideColor: return "HideColor";
    case PlayType::Lock: return "Lock";
    case PlayType::Tap: return "Tap";
    }
    return "?";
}

const char* RestrictName(RestrictType type) {
    switch (type) {
    case RestrictType::Time: return "Time";
    case RestrictType::Steps: return "Steps";
    case RestrictType::Bottles: return "Bottles";
    case RestrictType::None: return "None";
    }
    return "?";
}

// Counts the distinct ColorIndex values over the same bottles HasType looks at. A colour spread
// over several bottles counts once.
int ColourCount(const LevelData& level) {
    std::vector<int> seen;
    for (int i = 0; i < level.FullBottleCount && i < static_cast<int>(level.BottleData.size()); ++i)
        for (const auto& layer : level.BottleData[static_cast<std::size_t>(i)].WaterLayers)
            if (std::find(seen.begin(), seen.end(), layer.ColorIndex) == seen.end()) seen.push_back(layer.ColorIndex);
    return static_cast<int>(seen.size());
}

}  // namespace

void PrintSummary(const PuzzleDatabase& db, const CheckReport& report, std::ostream& out) {
    // Holds pointers into report.levels, which does not change during the call. CheckContent fills
    // that vector list by list, so each group keeps its level order.
    std::map<std::string, std::vector<const LevelReport*>> byList;
    for (const auto& level : report.levels) byList[level.list].push_back(&level);

    // The widths must match those of the rows printed below. setw applies to the next item only,
    // while left and right stay in force until changed.
    out << std::left << std::setw(26) << "list" << std::right << std::setw(7) << "levels" << "  " << std::left
        << std::setw(44) << "kinds" << std::setw(30) << "restrictions" << std::right << std::setw(9) << "colours"
        << std::setw(9) << "bottles" << std::setw(22) << "moves p10/p50/p90/max" << std::setw(9) << "optimal" << "\n";
    for (const ListRef& list : Lists(db)) {
        std::map<std::string, int> kinds, restrictions;
        // The minimums start above any expected count so that the first level replaces them.
        int cMin = 99, cMax = 0, bMin = 99, bMax = 0, optimal = 0;
        std::vector<int> lengths;
        for (std::size_t i = 0; i < list.levels->size(); ++i) {
            const LevelData& level = (*list.levels)[i];
            ++kinds[PlayName(level.playType)];
            ++restrictions[RestrictName(level.restrictType)];
            const int c = ColourCount(level);
            cMin = std::min(cMin, c);
            cMax = std::max(cMax, c);
            bMin = std::min(bMin, level.BottleCount());
            bMax = std::max(bMax, level.BottleCount());
        }
        // Indexing creates an empty group when a list has no reports, so the loop then does
        // nothing.
        for (const LevelReport* r : byList[list.name]) {
            if (!r->solved) continue;
            lengths.push_back(r->length);
            // Adds 1 for a solution marked optimal and 0 otherwise; the row turns the sum into a
            // percentage of the solved levels.
            optimal += r->optimal;
        }
        auto join = [](const std::map<std::string, int>& m) {
            std::string s;
            for (const auto& [k, v] : m) s += (s.empty() ? "" : " ") + k + " " + std::to_string(v);
            return s;
        };
        const std::string moves = std::to_string(Percentile(lengths, 0.1)) + "/" + std::to_string(Percentile(lengths, 0.5)) +
                                  "/" + std::to_string(Percentile(lengths, 0.9)) + "/" +
                                  std::to_string(lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end()));
        // An empty list would otherwise show the starting minimum, as in 99-0.
        if (list.levels->empty()) cMin = cMax = bMin = bMax = 0;
        // The optimal share uses integer division, so 2 of 3 prints as 66%. Its column is 8 wide
        // plus the percent sign, to fill the 9 of the heading.
        out << std::left << std::setw(26) << list.name << std::right << std::setw(7) << list.levels->size() << "  "
            << std::left << std::setw(44) << join(kinds) << std::setw(30) << join(restrictions) << std::right
            << std::setw(9) << (std::to_string(cMin) + "-" + std::to_string(cMax)) << std::setw(9)
            << (std::to_string(bMin) + "-" + std::to_string(bMax)) << std::setw(22) << moves << std::setw(8)
            << (lengths.empty() ? 0 : 100 * optimal / static_cast<int>(lengths.size())) << "%\n";
    }

    // The curve of the main levels, a hundred at a time.
    const auto& main = byList["LevelData"];
    if (!main.empty()) {
        out << "main levels, mean moves per hundred:";
        // Positions in this group are level indices, so 250 levels give three means: 0 to 99, 100
        // to 199 and 200 to 249.
        for (std::size_t start = 0; start < main.size(); start += 100) {
            double sum = 0;
            int count = 0;
            for (std::size_t i = start; i < std::min(main.size(), start + 100); ++i)
                if (main[i]->solved) {
                    sum += main[i]->length;
                    ++count;
                }
            // A hundred without a single solved level prints a dash, which also avoids dividing by
            // zero.
            out << " " << (count ? Fixed(sum / count) : std::string("-"));
        }
        out << "\n";
    }

    out << report.paletteNote << "\n";
    out << report.backgroundNote << "\n";
    const LevelReport* slowest = nullptr;
    double total = 0;
    for (const auto& level : report.levels) {
        // Adds up the solver's time per level, so with several threads the total can exceed the
        // time the run took.
        total += level.seconds;
        // On a tie the earlier level is kept. With no levels at all the pointer stays null and the
        // closing line is left out.
        if (!slowest || level.seconds > slowest->seconds) slowest = &level;
    }
    if (slowest)
        out << "solved " << report.levels.size() << " levels in " << Fixed(total * 1000, 0) << " ms of solver time; slowest "
            << slowest->list << "[" << slowest->index << "]: " << Fixed(slowest->seconds * 1000, 2) << " ms, "
            << slowest->nodes << " nodes\n";
}

}  // namespace WaterLevels
