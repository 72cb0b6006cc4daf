// The cost of one save and one load of a well-played record: serialise, encrypt, encode (and
// back), the whole write to the disk, and the part of a save the main thread still pays.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "record/IOHelper.h"
#include "record/RecordJson.h"
#include "record/RecordManager.h"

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

// A save stuffed with keys: half unknown members, half reward ids no reward has. The time per
// key stays flat as the count grows (reading is linear; it used to grow with the count).
void BM_ReadStuffedRecord(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int keys = static_cast<int>(state.range(0));
    std::string json = R"({"CoinCount":7,"NormalChallengeRewardGet":{"0":true)";
    for (int i = 0; i < keys / 2; ++i) json += ",\"" + std::to_string(1000 + i) + "\":true";
    json += "}";
    for (int i = 0; i < keys / 2; ++i) json += ",\"unknown" + std::to_string(i) + "\":1";
    json += "}";
    for (auto _ : state) {
        auto record = ReadRecordJson(json);
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ReadStuffedRecord)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

// One whole save as the game makes it: serialise, encrypt, encode, write a temporary file, flush
// it to the disk, rename it over the old one and flush the folder.
std::string BenchFolder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/watersort-save-bench-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    return dir;
}

void BM_SaveToDisk(benchmark::State& state) {
    engine::Log::SetEcho(false);
    RecordData r = PlayedRecord();
    const std::string path = BenchFolder() + "/GameData.sav";
    for (auto _ : state) {
        std::string error;
        if (!IOHelper::SetData(path, r, &error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a save costs the frame that makes it: the record's JSON text, the log line and the hand-off
// to the writer thread, which meanwhile writes (the newest of) these saves to the disk.
void BM_SaveOnTheMainThread(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Paths::SetPersistentDataPath(BenchFolder() + "/game");
    RecordManager::RecordData() = PlayedRecord();
    for (auto _ : state) RecordManager::Save();
    RecordManager::WaitForPendingSaves();  // after the timed loop
}
BENCHMARK(BM_SaveOnTheMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of any safe save: the same bytes written, flushed and renamed by hand.
void BM_PlainWriteFlushRename(benchmark::State& state) {
    RecordData r = PlayedRecord();
    const std::string bytes = IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(r), IOHelper::KEY);
    const std::string path = BenchFolder() + "/Plain.sav", tmp = path + ".tmp";
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
        int dir = ::open(BenchFolder().c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        if (!ok) state.SkipWithError("plain write failed");
    }
}
BENCHMARK(BM_PlainWriteFlushRename)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
