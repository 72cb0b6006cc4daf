// Every JSON loader on a text stuffed with keys (unknown ones where the loader skips them,
// repeated ones where it refuses unknown keys), against only building a JSON tree of the same
// text: the time per key stays flat as the count grows, and the ratio to the tree stays put.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/ui/LayoutFile.h"
#include "flow/services/GameDefineJson.h"
#include "platform/AppConfigs.h"
#include "platform/records/ServerRecordJson.h"
#include "puzzle/PuzzleDatabaseJson.h"
#include "record/RecordJson.h"

namespace {

std::string ContentDatabase() {
    std::string text, why;
    if (!engine::ReadRegularFile(std::string(WATERSORT_SOURCE_DIR) + "/content/puzzle_database.json", text, why)) {
        std::fprintf(stderr, "json_load_bench: %s\n", why.c_str());
        std::exit(1);
    }
    return text;
}

// "{" + head + n times entry(i) joined by commas + tail + "}"
std::string Stuffed(const std::string& head, int n, const std::function<std::string(int)>& entry,
                    const std::string& tail = "") {
    std::string s = "{" + head;
    for (int i = 0; i < n; ++i) s += (i || !head.empty() ? "," : "") + entry(i);
    return s + tail + "}";
}

struct Case {
    const char* name;
    std::function<std::string(int keys)> text;
    std::function<bool(const std::string&)> load;  // true when it loaded
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Record",
         [](int n) {
             std::string ids = Stuffed("\"0\":true", n / 2, [](int i) { return "\"" + std::to_string(1000 + i) + "\":true"; });
             return Stuffed("\"CoinCount\":7,\"NormalChallengeRewardGet\":" + ids, n / 2,
                            [](int i) { return "\"unknown" + std::to_string(i) + "\":[1,{\"a\":2}]"; });
         },
         [](const std::string& t) { return ReadRecordJson(t).ok(); }},
        {"ServerReply",
         [](int n) {
             return Stuffed("\"ec\":0,\"data\":[" +
                                Stuffed("", 1, [](int) { return std::string("\"insertTime\":\"t\",\"cash\":0.3"); }) + "]",
                            n, [](int i) { return "\"extra" + std::to_string(i) + "\":{\"v\":[1,2]}"; });
         },
         [](const std::string& t) { return Quorlen::Tools::ParseWithdrawRecord(t).ok(); }},
        {"GameDefine",
         [](int n) { return Stuffed("", n, [](int i) { return "\"bgCoinCost\":" + std::to_string(i); }); },
         [](const std::string& t) { return GameDefineFromJson(t).ok(); }},
        {"AppConfigs",
         [](int n) { return Stuffed("", n, [](int i) { return "\"UserProtocolURL\":\"https://x/" + std::to_string(i) + "\""; }); },
         [](const std::string& t) { return Quorlen::Tools::AppConfigs::FromJson(t).ok(); }},
        {"PuzzleDatabase",
         [](int n) {
             // The shipped database with the scratch list repeated in front.
             std::string db = ContentDatabase();
             std::string extra;
             for (int i = 0; i < n; ++i) extra += "\"tempIndexList\":[" + std::to_string(i) + "],";
             return db.insert(db.find('{') + 1, extra);
         },
         [](const std::string& t) { return WaterPuzzle::LoadPuzzleDatabaseFromText(t).ok(); }},
        {"Layout",
         [](int n) {
             return Stuffed("\"name\":\"P\"", n, [](int i) { return "\"comment\":\"note " + std::to_string(i) + "\""; });
         },
         [](const std::string& t) { return engine::ui::ParseLayout("P", t, "").ok(); }},
    };
    return cases;
}

const int kRegistered = [] {
    for (const Case& c : Cases()) {
        benchmark::RegisterBenchmark((std::string("BM_Load/") + c.name).c_str(), [&c](benchmark::State& state) {
            engine::Log::SetEcho(false);
            const std::string text = c.text(static_cast<int>(state.range(0)));
            for (auto _ : state)
                if (!c.load(text)) state.SkipWithError("the text did not load");
            state.SetItemsProcessed(state.iterations() * state.range(0));
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
        })->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_JsonTreeOfTheSameText/") + c.name).c_str(),
                                     [&c](benchmark::State& state) {
                                         const std::string text = c.text(static_cast<int>(state.range(0)));
                                         for (auto _ : state) {
                                             nlohmann::json tree = nlohmann::json::parse(text);
                                             benchmark::DoNotOptimize(tree);
                                         }
                                         state.SetItemsProcessed(state.iterations() * state.range(0));
                                         state.SetBytesProcessed(
                                             static_cast<std::int64_t>(state.iterations() * text.size()));
                                     })
            ->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
