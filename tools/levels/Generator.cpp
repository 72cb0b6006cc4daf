/*
 * Turns each level plan into one solved level and gathers the results into the database. Generate
 * sizes the three lists, queues one job per slot and starts workers that claim jobs from a shared
 * counter. For each job MakeLevel draws boards, solves them, picks one candidate and stores its
 * solution and limit. Workers write to separate slots and share only the counters and the
 * mutex-guarded error. The tables and the rule check come after the join, since they need the
 * complete lists.
 */
#include "tools/levels/Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <unistd.h>

#include "puzzle/ContentRules.h"
#include "puzzle/solver/BoardModel.h"
#include "puzzle/solver/Solver.h"
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/LevelBuilder.h"
#include "tools/levels/RestrictionRules.h"
#include "tools/levels/StaticContent.h"

namespace WaterLevels {
namespace {

using WaterPuzzle::LevelData;
using WaterPuzzle::RestrictType;
namespace Solver = WaterPuzzle::Solver;

constexpr int kCandidates = 6;     // solvable candidates compared per level
constexpr int kMaxDraws = 3000;    // draws before a plan is given up as impossible

struct Candidate {
    LevelData level;
    std::vector<Solver::Move> moves;
};

bool UsesTap(const std::vector<Solver::Move>& moves) {
    return std::any_of(moves.begin(), moves.end(), [](const Solver::Move& m) { return m.isTap; });
}

// Tap levels should need their taps: without them the board must be unsolvable.
bool NeedsTaps(const LevelData& level) {
    // Only a definite Unsolvable counts; any other status makes the caller drop the board.
    Solver::SolveOptions noTaps;
    noTaps.allowTaps = false;
    return Solver::Solve(level, noTaps).status == Solver::SolveStatus::Unsolvable;
}

// Limits come from the stored solution, so they must be set after the pick. Time needs the
// replayed amounts because a pour lasts longer the more units it moves: ten ordinary pours of 2
// units take 3.1 s each, 31 s in all, and 20 + 62 = 82 rounds up to 90 s. Ten moves under a step
// limit get 10 + 5 = 15 steps.
void ApplyRestriction(LevelData& level, const std::vector<Solver::Move>& moves) {
    const auto replay = Solver::Replay(Solver::BoardFromLevel(level), moves);
    const int length = static_cast<int>(moves.size());
    switch (level.restrictType) {
    case RestrictType::Time: level.time = GeneratedSeconds(SolutionSeconds(moves, replay.amounts)); break;
    case RestrictType::Steps: level.steps = GeneratedSteps(length); break;
    case RestrictType::Bottles: level.bottles = 0; break;  // no extra bottle allowed
    case RestrictType::None: break;
    }
}

// All draws for a level share one random stream, so an extra or missing draw anywhere in the loop
// changes every later board of that level.
LevelData MakeLevel(const LevelPlan& plan, LevelRandom& random, const std::string& where) {
    std::vector<Candidate> candidates;
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(candidates.size()) < kCandidates; ++draw) {
        std::optional<LevelData> level = BuildCandidate(plan, random);
        if (!level) continue;
        Solver::SolveResult solved = Solver::Solve(*level);
        // An empty solution means the board is already finished, leaving nothing to play.
        if (solved.status != Solver::SolveStatus::Solved || solved.moves.empty()) continue;
        // The cheap look at the found moves comes first, so the second solve runs only for boards
        // whose solution taps.
        if (plan.shape == LevelShape::Tapped && (!UsesTap(solved.moves) || !NeedsTaps(*level))) continue;
        candidates.push_back({std::move(*level), std::move(solved.moves)});
        // The tutorial board is fixed; further draws would only repeat it.
        if (plan.shape == LevelShape::Tutorial) break;
    }
    if (candidates.empty()) throw std::runtime_error(where + ": no solvable board found for its plan");

    std::size_t pick = 0;
    // Takes the length nearest the target, the earlier draw on a tie: for target 9.3 and lengths
    // 8, 10 and 12 the gaps are 1.3, 0.7 and 2.7, so 10 wins.
    if (plan.targetLength > 0) {
        double best = 1e9;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const double off = std::fabs(static_cast<double>(candidates[i].moves.size()) - plan.targetLength);
            if (off < best) {
                best = off;
                pick = i;
            }
        }
    } else {
        std::vector<std::size_t> order(candidates.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return candidates[a].moves.size() < candidates[b].moves.size();
        });
        // The upper middle by length: index 3 of six, index 0 of one. The stable sort keeps equal
        // lengths in draw order, so the pick is reproducible.
        pick = order[order.size() / 2];
    }
    Candidate& chosen = candidates[pick];
    chosen.level.Solution = Solver::FormatSolution(chosen.moves);
    ApplyRestriction(chosen.level, chosen.moves);
    return std::move(chosen.level);
}

struct Job {
    const char* list;
    int index;
    LevelPlan plan;
    // Points into a database list, which must not be resized while workers run.
    LevelData* out;
};

}  // namespace

GenerateResult Generate(const GenerateOptions& options) {
    GenerateResult result;
    auto& db = result.database;
    db.LevelData.resize(static_cast<std::size_t>(std::max(0, options.mainCount)));
    db.ChallengeLevelData.resize(static_cast<std::size_t>(std::max(0, options.challengeCount)));
    db.NormalChallengeLevelData.resize(static_cast<std::size_t>(std::clamp(options.normalCount, 0, kNormalChallenges)));

    std::vector<Job> jobs;
    for (std::size_t i = 0; i < db.LevelData.size(); ++i)
        jobs.push_back({"LevelData", static_cast<int>(i), MainLevelPlan(static_cast<int>(i)), &db.LevelData[i]});
    for (std::size_t i = 0; i < db.ChallengeLevelData.size(); ++i)
        jobs.push_back({"ChallengeLevelData", static_cast<int>(i), ChallengeLevelPlan(static_cast<int>(i)), &db.ChallengeLevelData[i]});
    for (std::size_t i = 0; i < db.NormalChallengeLevelData.size(); ++i)
        jobs.push_back({"NormalChallengeLevelData", static_cast<int>(i), NormalChallengePlan(static_cast<int>(i)),
                        &db.NormalChallengeLevelData[i]});

    std::atomic<std::size_t> next{0}, done{0};
    std::mutex errorMutex;
    std::string firstError;
    // One past the last job, so the first failure always replaces it.
    std::size_t firstErrorJob = jobs.size();
    auto work = [&] {
        // fetch_add returns the old value, so no two workers get the same job.
        for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            const Job& job = jobs[j];
            const std::string where = std::string(job.list) + "[" + std::to_string(job.index) + "]";
            try {
                LevelRandom random(options.seed, job.list, job.index);
                *job.out = MakeLevel(job.plan, random, where);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorMutex);
                // Report the earliest failing job whatever the thread timing.
                if (j < firstErrorJob) {
                    firstErrorJob = j;
                    firstError = e.what();
                }
            }
            // Failed jobs count too; otherwise the waiting loop below would never end.
            done.fetch_add(1);
        }
    };
    // With no worker at all, queued jobs would never be done.
    const int threads = std::max(1, options.jobs);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    // The running line only makes sense on a terminal; logs get the final line alone.
    const bool live = options.progress && isatty(STDERR_FILENO);
    const auto started = std::chrono::steady_clock::now();
    while (done.load() < jobs.size()) {
        if (live) {
            const std::size_t d = done.load();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::fprintf(stderr, "\rgenerating levels: %zu/%zu (%.0f%%), %.1f s", d, jobs.size(),
                         jobs.empty() ? 100.0 : 100.0 * static_cast<double>(d) / static_cast<double>(jobs.size()), seconds);
            std::fflush(stderr);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // After the join no worker can touch the error or the lists, so they are read without the
    // lock.
    for (auto& thread : pool) thread.join();
    if (options.progress) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "%sgenerating levels: %zu/%zu (100%%), %.1f s\n", live ? "\r" : "", jobs.size(), jobs.size(), seconds);
    }
    if (!firstError.empty()) {
        result.error = firstError;
        return result;
    }

    FillTables(db);
    // The tables must match the lists that were made.
    db.normalChallengeUnlockLevel.resize(db.NormalChallengeLevelData.size());
    db.previewImage.resize(db.NormalChallengeLevelData.size());
    db.previewDetailImage.resize(db.NormalChallengeLevelData.size());
    const auto violations = WaterPuzzle::ContentRules::CheckDatabase(db);
    if (!violations.empty()) result.error = "generated content breaks a rule: " + violations.front().ToString();
    return result;
}

}  // namespace WaterLevels
