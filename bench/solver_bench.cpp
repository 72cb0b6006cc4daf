// Solver throughput over the committed content (levels per second) and the solve time of its
// slowest level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/PuzzleDatabaseJson.h"
#include "puzzle/solver/Solver.h"

namespace {

using WaterPuzzle::LevelData;
namespace Solver = WaterPuzzle::Solver;

// Each entry of levels points at an element inside database's own vectors, and names runs parallel
// to it. The database therefore has to live as long as the pointers, and its level lists must not
// grow or be replaced once they are filled.
struct Content {
    std::vector<const LevelData*> levels;
    std::vector<std::string> names;
    WaterPuzzle::PuzzleDatabase database;
};

const Content& CommittedContent() {
    static const Content content = [] {
        Content c;
        const std::string path = std::string(WATERSORT_SOURCE_DIR) + "/content/puzzle_database.json";
        auto loaded = WaterPuzzle::LoadPuzzleDatabaseFromFile(path);
        if (!loaded.ok()) {
            std::fprintf(stderr, "solver_bench: %s\n", loaded.error.c_str());
            std::exit(1);
        }
        c.database = std::move(*loaded.value);
        auto add = [&](const std::vector<LevelData>& list, const char* name) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                c.levels.push_back(&list[i]);
                c.names.push_back(std::string(name) + "[" + std::to_string(i) + "]");
            }
        };
        add(c.database.LevelData, "LevelData");
        add(c.database.ChallengeLevelData, "ChallengeLevelData");
        add(c.database.NormalChallengeLevelData, "NormalChallengeLevelData");
        return c;
    }();
    return content;
}

// The level whose search stores the most boards: the same one on every run, unlike wall time.
std::size_t HardestLevel() {
    // Solves every level once and keeps the answer, so repeated calls cost nothing more.
    static const std::size_t hardest = [] {
        const Content& c = CommittedContent();
        std::size_t best = 0;
        std::uint64_t most = 0;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            const auto stored = Solver::Solve(*c.levels[i]).stats.stored;
            // The strict comparison keeps the earliest level on a tie.
            if (stored > most) {
                most = stored;
                best = i;
            }
        }
        return best;
    }();
    return hardest;
}

void BM_SolveCommittedContent(benchmark::State& state) {
    const Content& c = CommittedContent();
    double slowest = 0;
    std::size_t unsolved = 0;
    for (auto _ : state) {
        for (const LevelData* level : c.levels) {
            const Solver::SolveResult result = Solver::Solve(*level);
            unsolved += result.status != Solver::SolveStatus::Solved;
            // The maximum over every level and every pass, so it is the worst single solve seen,
            // not an average.
            slowest = std::max(slowest, result.stats.seconds);
            benchmark::DoNotOptimize(result.moves.data());
        }
    }
    // An iteration-invariant rate is multiplied by the iterations and divided by the time: 500
    // levels over 10 passes in 2 seconds give 2500 per second.
    state.counters["levels_per_second"] =
        benchmark::Counter(static_cast<double>(c.levels.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["slowest_level_ms"] = slowest * 1000.0;
    // The count builds up over all passes; zero means that every solve succeeded.
    state.counters["unsolved"] = static_cast<double>(unsolved);
    state.SetLabel(std::to_string(c.levels.size()) + " levels");
}
BENCHMARK(BM_SolveCommittedContent)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SolveHardestLevel(benchmark::State& state) {
    const Content& c = CommittedContent();
    // Found before the timed loop, so the search through all the levels is not measured.
    const std::size_t index = HardestLevel();
    std::uint64_t stored = 0, length = 0;
    for (auto _ : state) {
        const Solver::SolveResult result = Solver::Solve(*c.levels[index]);
        stored = result.stats.stored;
        length = result.moves.size();
        benchmark::DoNotOptimize(result.moves.data());
    }
    state.counters["nodes"] = static_cast<double>(stored);
    state.counters["moves"] = static_cast<double>(length);
    state.SetLabel(c.names[index]);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
