// Loading the committed puzzle database (read, every check, the level structures) against only
// building a JSON tree of the same text and tearing it down, the floor of any tree-based loader.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "puzzle/PuzzleDatabaseJson.h"

namespace {

const std::string& ContentText() {
    static const std::string text = [] {
        std::ifstream in(std::string(WATERSORT_SOURCE_DIR) + "/content/puzzle_database.json", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        if (out.str().empty()) {
            std::fprintf(stderr, "database_load_bench: no content/puzzle_database.json\n");
            std::exit(1);
        }
        return out.str();
    }();
    return text;
}

void BM_DatabaseLoad(benchmark::State& state) {
    const std::string& text = ContentText();
    for (auto _ : state) {
        auto result = WaterPuzzle::LoadPuzzleDatabaseFromText(text);
        if (!result.ok()) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DatabaseLoad)->Unit(benchmark::kMillisecond);

void BM_JsonTreeOfTheSameFile(benchmark::State& state) {
    const std::string& text = ContentText();
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonTreeOfTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace
