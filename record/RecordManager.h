#pragma once
// Owns the one RecordData of the run: loads the save file when created, writes it on Save.
// Every part of the game reads and changes the record through RecordManager::RecordData() and
// calls RecordManager::Save() after the changes it wants kept.
#include <functional>
#include <optional>
#include <string>

#include "flow/core/Singleton.h"
#include "record/RecordData.h"

class RecordManager : public Singleton<RecordManager> {
public:
    // The record of the run; the first use creates the manager, which loads the save file.
    static ::RecordData& RecordData();
    // Takes the whole record as it is now (its JSON text, made here) and hands it to the save
    // writer, which puts it on the disk off the main thread; while the game is paused or quitting
    // it is on the disk when this returns. A failure is logged (on the main thread, at the next
    // frame or wait); the record in memory stays as it is.
    static void Save();
    // Returns once every save made so far is on the disk, logging the ones that failed. Anything
    // that reads, sweeps or replaces the save folder calls it first (loading does).
    static void WaitForPendingSaves();
    // Saves and waits until the save is on the disk. False, with the reason, when it was not
    // written (saving is off for this run, or the write failed): what moves money outside the
    // game (a withdrawal) does not start unless the record can keep its result.
    static bool SaveConfirmed(std::string* why = nullptr);
    // Called with the record as each save takes it (after any refusal check): the moments a kill
    // could leave on the disk. One listener; tests use it to check every save a flow commits.
    using SaveListener = std::function<void(const ::RecordData&)>;
    // Where the file is only a step on the way (the browser copies it to its own storage), what
    // became of the last write there: the reason it was not kept, or "" once one is kept again.
    // SaveConfirmed fails while a reason stands.
    static void NoteSaveKept(std::string notKeptBecause) { s_notKept = std::move(notKeptBecause); }
    static void SetSaveListener(SaveListener listener) { s_saveListener = std::move(listener); }

    // Reads the save file if it exists and makes it the record of the run, with values the game
    // cannot play with brought into range (logged). A file that was read and is damaged is logged,
    // set aside beside the save as GameData.sav.<UTC time>.bad for support (the newest
    // kKeptDamagedFiles are kept), and the fresh default record stays. A file that cannot be read
    // at all (no permission, an I/O error, a folder in its place) may be a good save: it is left
    // as it is and this run saves nothing over it.
    void Load();

    static constexpr int kKeptDamagedFiles = 5;
    // Why saving is off for this run; empty while saves are written.
    const std::string& saveRefusal() const { return saveRefusal_; }
    // Turns saving off for the rest of the run, for a reason found outside the save folder (the
    // browser's stored copy could not be read, or another tab stored a newer game): whatever is
    // saved now would replace progress this run never saw. The first reason stands.
    void RefuseSaves(std::string why);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Going to the background or quitting: the process may be killed right after, so what was
    // saved is flushed, and saves made until the game comes back are written before Save returns.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    ::RecordData recordData;
    std::string filename;  // set by the creation hook

    static void ResetForTests();

    // What a new record is given when the manager is created: the content's first background and
    // skin. The record sits below the content's owner, so the game's assembly hands in where to
    // find them; with none (tools that only read saves) the game controller grants them later.
    struct FirstRunItems {
        std::string background, skin;
    };
    using FirstRunItemsSource = std::function<std::optional<FirstRunItems>()>;
    static void SetFirstRunItemsSource(FirstRunItemsSource source) { s_firstRunItems = std::move(source); }

private:
    void SaveNow();
    static void LogSaveFailures();
    bool writeAtOnce_ = false;
    void SetAsideDamagedFile();
    void RemoveStaleTemporaryFiles();
    std::string saveRefusal_;
    bool refusalLogged_ = false;
    void GrantFirstRunUnlocks();
    // The manager being created or alive, reachable while Instance() is still busy creating it
    // (the load runs setters whose listeners may ask for the record).
    static inline RecordManager* s_current = nullptr;
    static inline FirstRunItemsSource s_firstRunItems;
    static inline SaveListener s_saveListener;
    static inline std::string s_notKept;
    // The reason the last save handed to the writer failed at once ("" when it did not).
    std::string lastWriteError_;
};
