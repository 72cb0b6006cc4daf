#include "record/RecordManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "record/IOHelper.h"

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

void RecordManager::Awake() {
    s_current = this;
    const std::string folder = (std::filesystem::path(engine::Paths::PersistentDataPath()) / "Save").string();
    std::string error;
    if (!IOHelper::CreateDirectory(folder, &error)) engine::Log::Error("RecordManager " + error);
    filename = (std::filesystem::path(folder) / "GameData.sav").string();
    Load();
    GrantFirstRunUnlocks();
}

void RecordManager::OnDestroy() {
    if (s_current == this) s_current = nullptr;
    Singleton<RecordManager>::OnDestroy();
}

void RecordManager::Load() {
    if (!IOHelper::IsFileExists(filename)) return;
    std::string error;
    if (auto loaded = IOHelper::GetData(filename, &error)) {
        recordData = std::move(*loaded);
        return;
    }
    engine::Log::Error("RecordManager Load: " + filename + " cannot be loaded (" + error +
                       "); playing on with a new record");
    // The next save replaces the file; keep the broken one for support to look at.
    const std::string kept = filename + ".bad";
    std::error_code ec;
    std::filesystem::rename(filename, kept, ec);
    if (ec) engine::Log::Error("RecordManager Load: cannot keep the broken file as " + kept + ": " + ec.message());
    else engine::Log::Warning("RecordManager Load: the broken file is kept as " + kept);
}

void RecordManager::GrantFirstRunUnlocks() {
    if (!recordData.UnlockBgNames().empty()) return;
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
    std::string error;
    if (!IOHelper::SetData(filename, recordData, &error)) engine::Log::Error("RecordManager Save: " + error);
}

void RecordManager::ResetForTests() {
    RecordData::emptyBottleLimit = 5;
    Singleton<RecordManager>::ResetForTests();
    s_current = nullptr;
}
