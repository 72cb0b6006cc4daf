// Every page layout of the content read twice, as a run reads them (the start-up check, then the
// build): once with the files kept after their first read, against reading and parsing the page
// and the recipes file again at every read, as each read did before the files were kept.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/ui/LayoutFile.h"

namespace {

// The pages: every layout file but the recipes and the wide arrangements.
const std::vector<std::string>& Pages() {
    static const std::vector<std::string> pages = [] {
        const std::string content = std::string(WATERSORT_SOURCE_DIR) + "/content";
        engine::Paths::SetContentPath(content);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(content + "/ui")) {
            const std::filesystem::path& p = entry.path();
            if (p.extension() != ".json" || p.stem() == "recipes" || p.stem() == "landscape") continue;
            names.push_back(p.stem().string());
        }
        if (names.empty()) {
            std::fprintf(stderr, "layout_read_bench: no layouts in %s/ui\n", content.c_str());
            std::exit(1);
        }
        return names;
    }();
    return pages;
}

void ReadEveryPageTwice(benchmark::State& state, bool keepFiles) {
    const std::vector<std::string>& pages = Pages();
    std::size_t widgets = 0;
    for (auto _ : state) {
        engine::ui::ForgetReadLayouts();  // a new run
        for (int pass = 0; pass < 2; ++pass)
            for (const std::string& page : pages) {
                if (!keepFiles) engine::ui::ForgetReadLayouts();
                const engine::ui::LayoutFile file = engine::ui::ReadLayout(page);
                widgets += file.root.children.size();
            }
    }
    benchmark::DoNotOptimize(widgets);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(2 * pages.size()));
    state.SetLabel(std::to_string(pages.size()) + " pages, 2 reads each");
}

void BM_ReadEveryPageTwice(benchmark::State& state) { ReadEveryPageTwice(state, true); }
void BM_ReadEveryPageTwiceParsingEachTime(benchmark::State& state) { ReadEveryPageTwice(state, false); }

BENCHMARK(BM_ReadEveryPageTwice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryPageTwiceParsingEachTime)->Unit(benchmark::kMillisecond);

}  // namespace
