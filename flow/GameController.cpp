#include "flow/GameController.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "flow/core/StaticReset.h"
#include "flow/services/GameDefine.h"
#include "flow/services/GameDefineJson.h"
#include "flow/services/Loc.h"
#include "flow/services/TimeController.h"
#include "flow/UIController.h"
#include "flow/UnlockRepair.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "platform/PlatformEvents.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/DateTime.h"
#include "record/RecordManager.h"
#include "flow/services/MoneyRounding.h"

using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;

namespace {

// Gives -1 when no name is set or none matches, and the first index when names repeat.
template <typename List>
int IndexByName(const List& list, const std::optional<std::string>& name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Name == *name) return static_cast<int>(i);
    return -1;
}

}  // namespace

void GameController::setGameDefineAsset(std::shared_ptr<const ::GameDefine> d) {
    s_gameDefine = std::move(d);
    // The limit is copied into RecordData, so the record need not ask the controller for it. d has
    // been moved from, so only s_gameDefine may be read here; a null asset gives the default
    // limit.
    RecordData::emptyBottleLimit = s_gameDefine ? s_gameDefine->emptyBottleLimit : ::GameDefine{}.emptyBottleLimit;
}

const ::GameDefine& GameController::Tuning() {
    static const ::GameDefine defaults{};
    return s_gameDefine ? *s_gameDefine : defaults;
}

void GameController::setBottleClicked(bool v) {
    s_session.bottleClicked = v;
    engine::Log::Info(std::string("bottleClicked ") + (v ? "True" : "False"));
}

// Creation hook ----------------------------------------------------------------------------------

void GameController::Awake() {
    permissionSubscription_ = Events::OnPermissionUpdate.Listen([] { ResetCashRules(nullptr); });
    engine::Time::setTargetFrameRate(60);
    AppManager::Init();
    Loc::ChangeLanguageTo(engine::Services::SystemLanguage());

    // The content assets: what the scene set, else what is already loaded.
    if (levelDatabase) s_database = levelDatabase;
    else levelDatabase = s_database;
    if (!levelDatabase) engine::Log::Error("GameController Awake: no level database; no level can start");
    if (!gameDefine) gameDefine = s_gameDefine;
    if (!gameDefine) {
        if (auto loaded = LoadGameDefine()) {
            gameDefine = std::make_shared<const ::GameDefine>(*loaded);
        } else {
            engine::Log::Error("GameController Awake: " + loaded.error + "; playing with the default tuning values");
            gameDefine = std::make_shared<const ::GameDefine>();
        }
    }
    setGameDefineAsset(gameDefine);

    GrantFirstRunUnlocks();
    if (levelDatabase)
        for (const std::string& note : RepairUnlocks(RecordManager::RecordData(), *levelDatabase))
            engine::Log::Warning("GameController unlock lists repaired: " + note);
    TimeCheck();
    RecordData& record = RecordManager::RecordData();
    if (record.MaxCurLevelIndex == 0) {
        record.MaxCurLevelIndex = record.CurLevelIndex();
        engine::Log::Debug("give MaxCurLevelIndex" + std::to_string(record.MaxCurLevelIndex));
    }
    RecordManager::Save();

    // The board's pools. A scene that already built them (the rules runner's board scene) keeps
    // its pools: building a pool twice would orphan the objects of the first.
    if (!bottlePrefab) bottlePrefab = s_boardTemplates.bottle;
    if (!spoutPrefab) spoutPrefab = s_boardTemplates.spout;
    if (!pipePrefab) pipePrefab = s_boardTemplates.pipe;
    if (!tapWallPrefab) tapWallPrefab = s_boardTemplates.tapWall;
    if (s_boardCalls.prepare) s_boardCalls.prepare({bottlePrefab, spoutPrefab, pipePrefab, tapWallPrefab});
}

// Unlocks and selects the first background, skin and cap of the database. Having any unlocked cap
// marks this as done, so a later start leaves the player's choices alone.
void GameController::GrantFirstRunUnlocks() {
    RecordData& record = RecordManager::RecordData();
    const WaterPuzzle::PuzzleDatabase* db = LevelDatabase();
    if (!record.UnlockedCapNames().empty() || !db) return;
    // All three lists are checked before anything is changed: front() needs a non-empty list, and
    // a partial grant is avoided.
    if (db->Caps.empty() || db->BackGrounds.empty() || db->Skins.empty()) {
        engine::Log::Error("GameController first-run unlocks: the level database lacks a cap, background or skin");
        return;
    }
    const std::string cap = db->Caps.front().Name;
    if (record.IsCapUnlocked(cap)) return;
    const std::string& bg = db->BackGrounds.front().Name;
    record.UnlockBg(bg);
    record.SetSelectedBgName(bg);
    const std::string& skin = db->Skins.front().Name;
    record.UnlockBottle(skin);
    record.SetSelectedBottleName(skin);
    // The cap comes last because it is the mark that the test at the top looks for.
    record.UnlockCap(cap);
    record.SetSelectCapName(cap);
}

void GameController::TimeCheck() { TimeCheck(DateTime::Now()); }

void GameController::TimeCheck(const DateTime& now) {
    // Compared by day of the month only, and lastLoginDay never moves: every start-up on another
    // day of the month counts as a new login day.
    RecordData& record = RecordManager::RecordData();
    // Compared in local time. With lastLoginDay on the 5th, two start-ups on the 6th add 2, while
    // one on the 5th of the next month adds nothing.
    if (now.ToLocal().day != record.lastLoginDay.ToLocal().day) {
        record.loginDayNum += 1;
        // The skip count starts again whenever a new login day is counted.
        record.skipLevelCount = 0;
    }
}

// Frames -----------------------------------------------------------------------------------------

void GameController::Start() {
    UIController::Open(UIPageId::Start);
    RecordManager::Save();
    engine::Log::Info("Game Start... ...");
    RecordData& record = RecordManager::RecordData();
    if (const WaterPuzzle::PuzzleDatabase* db = LevelDatabase()) {
        // Sends the position in the database list, or -1 when nothing is selected or the name is
        // not in the list.
        AnalyticsManager::OnThemeChanged(IndexByName(db->BackGrounds, record.SelectedBgName()));
        AnalyticsManager::OnBottleChanged(IndexByName(db->Skins, record.SelectedBottleName()));
        // Called only while the list is empty, so entries already in the record are left alone.
        if (record.GetRMB.empty()) PadGetRmb(db->cashRules.size());
    }
}

void GameController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) AppManager::ExitGame();
    updateTimer += engine::Time::deltaTime();
    // Raises canRefresh about every half second, roughly every 30 frames at 60 per second. The
    // timer restarts from zero, so any time beyond 0.5 is dropped. Nothing in this method lowers
    // the flag.
    if (updateTimer >= 0.5f) {
        updateTimer = 0;
        canRefresh = true;
    }
}

// Ends the routines and tweens tied to this controller, so they do not go on running while it is
// disabled.
void GameController::OnDisable() {
    StopAllRoutines();
    engine::Tweens::Kill(this);
}

void GameController::ResetStatics() {
    s_session = LevelSession{};
    s_database.reset();
    s_gameDefine.reset();
    CurPoolCash = 0;
    getInsertRedEnvelope = false;
}

namespace {
const StaticReset kStaticReset{"GameController", &GameController::ResetStatics};
}  // namespace
