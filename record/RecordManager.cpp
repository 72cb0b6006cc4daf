#include "record/RecordManager.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "flow/core/StaticReset.h"
#include "record/IOHelper.h"
#include "record/RecordLoadRange.h"
#include "record/SaveWriter.h"

::RecordData& RecordManager::RecordData() {
    if (s_current) return s_current->recordData;
    if (RecordManager* manager = Instance()) return manager->recordData;
    // After the manager was destroyed at the end of the run: nothing is saved any more.
    static ::RecordData orphan;
    engine::Log::Error("RecordManager RecordData asked for after the record manager was destroyed");
    return orphan;
}

void RecordManager::Save() {
    if (s_current) {
        s_current->SaveNow();
        return;
    }
    if (RecordManager* manager = Instance()) manager->SaveNow();
    else engine::Log::Error("RecordManager Save after the record manager was destroyed; nothing written");
}

// The order counts: Load needs filename, and the first-run grant looks at the record Load leaves.
// s_current comes before both, so a call to RecordData() during the load gets this manager.
void RecordManager::Awake() {
    s_current = this;
    const std::string folder = (std::filesystem::path(engine::Paths::PersistentDataPath()) / "Save").string();
    std::string error;
    if (!IOHelper::CreateDirectory(folder, &error)) engine::Log::Error("RecordManager " + error);
    filename = (std::filesystem::path(folder) / "GameData.sav").string();
    Load();
    GrantFirstRunUnlocks();
}

void RecordManager::Update() { LogSaveFailures(); }

void RecordManager::OnApplicationPause(bool paused) {
    // Coming back from a pause clears the flag, so saves stop waiting for the disk again.
    writeAtOnce_ = paused;
    if (paused) WaitForPendingSaves();
}

void RecordManager::OnApplicationQuit() {
    writeAtOnce_ = true;
    WaitForPendingSaves();
}

void RecordManager::OnDestroy() {
    WaitForPendingSaves();
    // Cleared only after the wait, and only if it still points here, so that destroying one
    // manager does not unhook another.
    if (s_current == this) s_current = nullptr;
    Singleton<RecordManager>::OnDestroy();
}

void RecordManager::Load() {
    // A save still on its way belongs to the file read, swept or set aside here.
    WaitForPendingSaves();
    RemoveStaleTemporaryFiles();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(filename, ec);
    // Tested before ec, because a missing file can set ec too and would then be taken for an
    // unreadable one, which turns saving off.
    if (status.type() == std::filesystem::file_type::not_found) return;  // no save yet
    std::string error;
    // Starts as Unreadable so that a failed status call, which never gets to GetData, leaves the
    // file alone.
    IOHelper::ReadFailure failure = IOHelper::ReadFailure::Unreadable;
    std::optional<::RecordData> loaded;
    if (ec) error = "cannot look at " + filename + ": " + ec.message();
    else loaded = IOHelper::GetData(filename, &error, &failure);
    if (loaded) {
        recordData = std::move(*loaded);
        for (const std::string& note : RecordLoadRange::Apply(recordData))
            engine::Log::Warning("RecordManager Load: " + note);
        return;
    }
    if (failure == IOHelper::ReadFailure::Unreadable) {
        // Nothing is known about its content: it may hold the player's progress.
        saveRefusal_ = filename + " could not be read at start (" + error + ")";
        engine::Log::Error("RecordManager Load: " + filename + " cannot be read (" + error +
                           "); it is left as it is, this run plays a new record and saves nothing over it");
        return;
    }
    engine::Log::Error("RecordManager Load: " + filename + " cannot be loaded (" + error +
                       "); playing on with a new record");
    SetAsideDamagedFile();
}

void RecordManager::RefuseSaves(std::string why) {
    if (!saveRefusal_.empty()) return;
    saveRefusal_ = std::move(why);
    engine::Log::Error("RecordManager: saves are off for the rest of this run: " + saveRefusal_);
}

namespace {

// "20261225T032905.123Z": sorts by name in time order.
std::string StampUtc(std::chrono::system_clock::time_point t) {
    // Seconds and milliseconds come from one count so that they belong to the same instant: 1500
    // ms gives 19700101T000001.500Z. The zero padding below is what makes name order equal time
    // order.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

// Checks the shape alone: 99999999T999999.999Z passes though it is no date. It keeps the clean-up
// of old copies from deleting files that were named in another way.
bool IsStamp(std::string_view s) {
    static constexpr std::string_view kForm = "ddddddddTdddddd.dddZ";  // d: a digit
    if (s.size() != kForm.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (kForm[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != kForm[i]) return false;
    return true;
}

// The moment a stamp of StampUtc names (the form already checked by IsStamp).
std::chrono::system_clock::time_point StampTime(std::string_view s) {
    auto number = [&](size_t at, size_t digits) {
        int n = 0;
        for (size_t i = at; i < at + digits; ++i) n = n * 10 + (s[i] - '0');
        return n;
    };
    std::tm utc{};
    utc.tm_year = number(0, 4) - 1900;
    utc.tm_mon = number(4, 2) - 1;
    utc.tm_mday = number(6, 2);
    utc.tm_hour = number(9, 2);
    utc.tm_min = number(11, 2);
    utc.tm_sec = number(13, 2);
    return std::chrono::system_clock::from_time_t(timegm(&utc)) + std::chrono::milliseconds(number(16, 3));
}

}  // namespace

namespace {

// The writer's process id in "GameData.sav.<pid>-<n>.tmp", or 0.
long WriterOf(const std::string& name, const std::string& prefix) {
    const std::size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size() || dash - prefix.size() > 9) return 0;
    long pid = 0;
    for (std::size_t i = prefix.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// Known to be gone: no process of that id (one that lives, or that we may not signal, may be it).
bool WriterGone(long pid) {
#if defined(__EMSCRIPTEN__)
    (void)pid;
    return false;
#else
    return pid > 0 && static_cast<pid_t>(pid) != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

}  // namespace

void RecordManager::RemoveStaleTemporaryFiles() {
    // A save killed mid-write leaves its temporary file (each write has its own name, with the
    // writer's process id). One whose writer is gone, or that is an hour old, belongs to no write
    // still going on, in this game or another on the folder.
    namespace fs = std::filesystem;
    const fs::path save(filename);
    const std::string prefix = save.filename().string() + ".";
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(save.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(entry.path(), timeError);
        const bool old = !timeError && now - written >= std::chrono::hours(1);
        if (!old && !WriterGone(WriterOf(name, prefix))) continue;
        std::error_code removeError;
        if (entry.is_regular_file(removeError) && fs::remove(entry.path(), removeError))
            engine::Log::Info("RecordManager Load: removed the stale temporary file " + name);
    }
}

void RecordManager::SetAsideDamagedFile() {
    namespace fs = std::filesystem;
    const fs::path save(filename);
    const std::string prefix = save.filename().string() + ".";
    const std::string suffix = ".bad";
    auto stampOf = [&](std::string_view name) {
        return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix)
                   ? name.substr(prefix.size(), name.size() - prefix.size() - suffix.size())
                   : std::string_view();
    };
    auto keptCopies = [&] {
        std::vector<std::string> copies;
        std::error_code listError;
        for (const auto& entry : fs::directory_iterator(save.parent_path(), listError)) {
            const std::string name = entry.path().filename().string();
            if (IsStamp(stampOf(name))) copies.push_back(name);
        }
        std::sort(copies.begin(), copies.end());  // oldest first: the stamps sort in time order
        return copies;
    };
    // Later than the newest copy kept, whatever the clock says: a stamp freed by removing the
    // oldest copy (two loads within a millisecond) or a clock set back would otherwise make the
    // new copy the oldest, and the first removed.
    auto when = std::chrono::system_clock::now();
    if (const std::vector<std::string> earlier = keptCopies(); !earlier.empty())
        when = std::max(when, StampTime(stampOf(earlier.back())) + std::chrono::milliseconds(1));
    // Never over an earlier copy: a later millisecond until the name is free.
    fs::path kept;
    std::error_code ec;
    for (int attempt = 0; attempt < 1000; ++attempt, when += std::chrono::milliseconds(1)) {
        kept = save.parent_path() / (prefix + StampUtc(when) + suffix);
        if (!fs::exists(fs::symlink_status(kept, ec))) break;
    }
    fs::rename(save, kept, ec);
    if (ec) {
        engine::Log::Error("RecordManager Load: cannot keep the broken file as " + kept.string() + ": " + ec.message());
        return;
    }
    engine::Log::Warning("RecordManager Load: the broken file is kept as " + kept.string());

    const std::vector<std::string> copies = keptCopies();
    for (size_t i = 0; i + kKeptDamagedFiles < copies.size(); ++i) {
        fs::remove(save.parent_path() / copies[i], ec);
        if (ec) engine::Log::Warning("RecordManager Load: cannot remove the old copy " + copies[i] + ": " + ec.message());
    }
}

void RecordManager::GrantFirstRunUnlocks() {
    // One unlocked background is enough to mark the record as already set up, so a normal later
    // start leaves here.
    if (!recordData.UnlockBgNames().empty()) return;
    // An empty std::function throws when called, so a missing source is treated like one that has
    // no items.
    std::optional<FirstRunItems> items = s_firstRunItems ? s_firstRunItems() : std::nullopt;
    if (!items || items->background.empty()) {
        // The game controller grants the same items when it starts; nothing is lost here.
        engine::Log::Warning("RecordManager first-run unlocks skipped: no level database yet");
        return;
    }
    if (recordData.IsBgUnlocked(items->background)) return;
    recordData.UnlockBg(items->background);
    recordData.SetSelectedBgName(items->background);
    if (!items->skin.empty()) {
        recordData.UnlockBottle(items->skin);
        recordData.SetSelectedBottleName(items->skin);
    }
    SaveNow();
}

void RecordManager::SaveNow() {
    if (filename.empty()) {
        engine::Log::Error("RecordManager Save: no save file name (the manager was not set up)");
        return;
    }
    if (!saveRefusal_.empty()) {
        if (!refusalLogged_)
            engine::Log::Error("RecordManager Save: nothing is written this run: " + saveRefusal_ +
                               " and is kept as it is");
        refusalLogged_ = true;
        return;
    }
    // The snapshot: the writer gets text, never the record it came from.
    LogSaveFailures();
    std::string json = IOHelper::SerializeObject(recordData);
    engine::Log::Debug(" ===SaveGame=== \n " + json);
    if (s_saveListener) s_saveListener(recordData);
    lastWriteError_.clear();
    if (std::optional<std::string> error = SaveWriter::Write(filename, std::move(json))) {
        engine::Log::Error("RecordManager Save: " + *error);
        lastWriteError_ = *error;
    }
    if (writeAtOnce_) WaitForPendingSaves();
}

void RecordManager::WaitForPendingSaves() {
    SaveWriter::WaitForPendingSaves();
    LogSaveFailures();
}

bool RecordManager::SaveConfirmed(std::string* why) {
    RecordManager* manager = s_current ? s_current : Instance();
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!manager) return refuse("the record manager is gone");
    if (manager->filename.empty()) return refuse("no save file name");
    if (!manager->saveRefusal_.empty()) return refuse(manager->saveRefusal_);
    manager->SaveNow();
    SaveWriter::WaitForPendingSaves();
    std::vector<std::string> failures = SaveWriter::TakeFailures();
    for (const std::string& error : failures) engine::Log::Error("RecordManager Save: " + error);
    if (!manager->lastWriteError_.empty()) return refuse(manager->lastWriteError_);
    if (!failures.empty()) return refuse(failures.back());
    if (!s_notKept.empty()) return refuse(s_notKept);
    return true;
}

void RecordManager::LogSaveFailures() {
    for (const std::string& error : SaveWriter::TakeFailures()) engine::Log::Error("RecordManager Save: " + error);
}

void RecordManager::ResetForTests() {
    WaitForPendingSaves();
    SaveWriter::SetBackground(true);
    RecordData::emptyBottleLimit = 5;
    Singleton<RecordManager>::ResetForTests();
    s_current = nullptr;
    s_saveListener = nullptr;
    s_notKept.clear();
}

namespace {
const StaticReset kStaticReset{"RecordManager", &RecordManager::ResetForTests};
}  // namespace
