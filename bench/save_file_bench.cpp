// The cost of one save and one load of a well-played record: serialise, encrypt, encode (and
// back). Saves happen on user actions, so this stays far below a frame.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "record/IOHelper.h"
#include "record/RecordJson.h"

namespace {

RecordData PlayedRecord() {
    RecordData r;
    r.MaxCurLevelIndex = 850;
    r.SetCurLevelIndex(471);
    r.SetCoinCount(45210);
    r.SetCashPool(17.33);
    r.GetRMB.assign(16, true);
    for (int i = 0; i < 30; ++i) {
        r.UnlockBottle("bottle_skin_" + std::to_string(i));
        r.UnlockBg("background_" + std::to_string(i));
        r.UnlockCap("cap_" + std::to_string(i));
    }
    for (int i = 0; i < 9; ++i) r.GetReward(i);
    return r;
}

void BM_SerializeAndEncrypt(benchmark::State& state) {
    engine::Log::SetEcho(false);
    RecordData r = PlayedRecord();
    for (auto _ : state) {
        std::string base64 = IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(r), IOHelper::KEY);
        benchmark::DoNotOptimize(base64);
    }
}
BENCHMARK(BM_SerializeAndEncrypt);

void BM_DecryptAndParse(benchmark::State& state) {
    engine::Log::SetEcho(false);
    RecordData r = PlayedRecord();
    const std::string base64 = IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(r), IOHelper::KEY);
    for (auto _ : state) {
        std::string error;
        auto back = IOHelper::DeserializeObject(*IOHelper::RijndaelDecrypt(base64, IOHelper::KEY), &error);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_DecryptAndParse);

}  // namespace
