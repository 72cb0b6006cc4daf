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
#include "flow/services/GameDefine.h"
#include "flow/services/GameDefineJson.h"
#include "flow/services/Loc.h"
#include "flow/services/TimeController.h"
#include "flow/UIController.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/DateTime.h"
#include "record/RecordManager.h"
#include "flow/services/MoneyRounding.h"

using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;

namespace {

// A chain of missing levels longer than this means the content is broken; valid content needs
// at most two steps (an index past a shorter list, then a replay draw).
constexpr int kMaxMissedLevels = 8;

const char* KindName(int kind) {
    switch (kind) {
        case 1: return "ChallengeLevel_";
        case 2: return "NormalChallengeLevel_";
        default: return "Level_";
    }
}

template <typename List>
int IndexByName(const List& list, const std::optional<std::string>& name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Name == *name) return static_cast<int>(i);
    return -1;
}

void PadGetRmb(std::size_t tiers) {
    std::vector<bool>& getRmb = RecordManager::RecordData().GetRMB;
    while (getRmb.size() < tiers) getRmb.push_back(false);
}

}  // namespace

void GameController::setGameDefineAsset(std::shared_ptr<const ::GameDefine> d) {
    s_gameDefine = std::move(d);
    RecordData::emptyBottleLimit = s_gameDefine ? s_gameDefine->emptyBottleLimit : ::GameDefine{}.emptyBottleLimit;
}

void GameController::setBottleClicked(bool v) {
    s_bottleClicked = v;
    engine::Log::Info(std::string("bottleClicked ") + (v ? "True" : "False"));
}

// Creation hook ----------------------------------------------------------------------------------

void GameController::Awake() {
    engine::Time::setTargetFrameRate(60);
    AppManager::Init();
    Loc::ChangeLanguageTo(engine::Services::SystemLanguage());

    // The content assets: what the scene set, else what is already loaded.
    if (levelDatabase) s_database = levelDatabase;
    else levelDatabase = s_database;
    if (!levelDatabase) engine::Log::Error("GameController Awake: no level database; no level can start");
    if (!gameDefine) gameDefine = s_gameDefine;
    if (!gameDefine) {
        std::string error;
        if (auto loaded = LoadGameDefine(error)) {
            gameDefine = std::make_shared<const ::GameDefine>(*loaded);
        } else {
            engine::Log::Error("GameController Awake: " + error + "; playing with the default tuning values");
            gameDefine = std::make_shared<const ::GameDefine>();
        }
    }
    setGameDefineAsset(gameDefine);

    GrantFirstRunUnlocks();
    TimeCheck();
    RecordData& record = RecordManager::RecordData();
    if (record.MaxCurLevelIndex == 0) {
        record.MaxCurLevelIndex = record.CurLevelIndex();
        engine::Log::Info("give MaxCurLevelIndex" + std::to_string(record.MaxCurLevelIndex));
    }
    RecordManager::Save();

    // The board's pools. A scene that already built them (the rules runner's board scene) keeps
    // its pools: building a pool twice would orphan the objects of the first.
    if (!bottlePrefab) bottlePrefab = s_boardTemplates.bottle;
    if (!spoutPrefab) spoutPrefab = s_boardTemplates.spout;
    if (!pipePrefab) pipePrefab = s_boardTemplates.pipe;
    if (!tapWallPrefab) tapWallPrefab = s_boardTemplates.tapWall;
    BottlesManager* board = BottlesManager::Instance();
    if (board && !board->tapWall && tapWallPrefab) {
        board->tapWall = tapWallPrefab();
        board->tapWall->transform()->SetParent(board->transform(), false);
    }
    if (!BottlesManager::BottlePool) BottlesManager::InitBottlePool(bottlePrefab);
    if (!BottlesManager::SpoutPool) BottlesManager::InitSpoutPool(spoutPrefab);
    if (!BottlesManager::PipePool) BottlesManager::InitPipePool(pipePrefab);
}

void GameController::GrantFirstRunUnlocks() {
    RecordData& record = RecordManager::RecordData();
    const WaterPuzzle::PuzzleDatabase* db = LevelDatabase();
    if (!record.UnlockedCapNames().empty() || !db) return;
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
    record.UnlockCap(cap);
    record.SetSelectCapName(cap);
}

void GameController::TimeCheck() { TimeCheck(DateTime::Now()); }

void GameController::TimeCheck(const DateTime& now) {
    // Compared by day of the month only, and lastLoginDay never moves: every start-up on another
    // day of the month counts as a new login day.
    RecordData& record = RecordManager::RecordData();
    if (now.ToLocal().day != record.lastLoginDay.ToLocal().day) {
        record.loginDayNum += 1;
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
        AnalyticsManager::OnThemeChanged(IndexByName(db->BackGrounds, record.SelectedBgName()));
        AnalyticsManager::OnBottleChanged(IndexByName(db->Skins, record.SelectedBottleName()));
        if (record.GetRMB.empty()) PadGetRmb(db->cashRules.size());
    }
}

void GameController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) AppManager::ExitGame();
    updateTimer += engine::Time::deltaTime();
    if (updateTimer >= 0.5f) {
        updateTimer = 0;
        canRefresh = true;
    }
}

void GameController::OnDisable() {
    StopAllRoutines();
    engine::Tweens::Kill(this);
}

// Levels -----------------------------------------------------------------------------------------

void GameController::StartLevel(int levelIndex) { BeginLevel(LevelKind::Main, levelIndex); }
void GameController::StartChallengeLevel(int levelIndex) { BeginLevel(LevelKind::Challenge, levelIndex); }
void GameController::StartNormalChallengeLevel(int levelIndex) { BeginLevel(LevelKind::NormalChallenge, levelIndex); }

void GameController::BeginLevel(LevelKind kind, int levelIndex) {
    const WaterPuzzle::PuzzleDatabase* db = LevelDatabase();
    const WaterPuzzle::LevelData* level = nullptr;
    if (db) {
        switch (kind) {
            case LevelKind::Main: level = db->GetLevel(levelIndex); break;
            case LevelKind::Challenge: level = db->GetChallengeLevel(levelIndex); break;
            case LevelKind::NormalChallenge: level = db->GetNormalChallengeLevel(levelIndex); break;
        }
    }
    if (kind == LevelKind::Main) s_curLevelIndex = levelIndex;
    s_levelData = level;
    engine::Log::Info(std::string("LevelData ") +
                      (level ? KindName(static_cast<int>(kind)) + std::to_string(levelIndex) : std::string("null")));

    if (!level) {
        engine::Log::Warning("level " + std::to_string(levelIndex) + " is null");
        // Skipping advances the main sequence; with nothing to advance to, stop here rather than
        // run the counters up.
        if (!db || db->LevelData.empty()) {
            engine::Log::Error("GameController StartLevel: the level database has no main level to go on with");
            return;
        }
        if (++s_missedLevels > kMaxMissedLevels) {
            engine::Log::Error("GameController StartLevel: " + std::to_string(kMaxMissedLevels) +
                               " missing levels in a row; the level database is broken");
            s_missedLevels = 0;
            return;
        }
        CalcuNextLevel(false);
        return;
    }
    s_missedLevels = 0;

    RecordData& record = RecordManager::RecordData();
    switch (kind) {
        case LevelKind::Main: AnalyticsManager::OnLevelStart(record.MaxCurLevelIndex + 1); break;
        case LevelKind::Challenge:
            enterChallengeLevel = true;
            setBottleClicked(false);
            AnalyticsManager::OnLevelStart(levelIndex + 1);
            break;
        case LevelKind::NormalChallenge:
            enterNormalChallengeLevel = true;
            setBottleClicked(false);
            AnalyticsManager::OnLevelStart(levelIndex + 1);
            break;
    }
    BottlesManager::ExtraEmptyBottleGetted = false;
    BottlesManager::InitBottles();
    UIController::Open(UIPageId::Main);
}

void GameController::FinishLevel() {
    if (!UIController::IsOpened(UIPageId::Main)) return;  // a level finishes at most once
    ++s_finishedLevels;
    UIController::Close(UIPageId::Main);
    RecordData& record = RecordManager::RecordData();
    if (enterChallengeLevel) {
        enterChallengeLevel = false;
        record.GETRewardTimes += 1;
        UIController::Open(UIPageId::ChallengeLevelSettle);
    } else if (enterNormalChallengeLevel) {
        enterNormalChallengeLevel = false;
        record.NormalChallengeIndex += 1;
        if (CurNormalChallengeLevelIndex() != 0 || record.IsRewardGot(0)) {
            UIController::Open(UIPageId::NormalChallengeLevelSettle);
        } else {
            // The first normal challenge pays through the red envelope page, which reads the flag.
            enterNormalChallengeLevel = true;
            UIController::Open(UIPageId::RedEnvelope);
        }
    } else {
        engine::Log::Info(std::string("abcde") + (enterNormalChallengeLevel ? "True" : "False"));
        if (record.SpeedUpScale != 0) TimeController::StartGame();
        AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), false);
        CurPoolCash = record.CashPool();
        // The very first level ends with a red envelope.
        UIController::Open(record.CurLevelIndex() != 0 ? UIPageId::Settle : UIPageId::RedEnvelope);
        return;  // the page's NextLevel advances the main sequence
    }
    // Challenge modes: step the main counters back so that the page's NextLevel returns to the
    // same main level and the same level number.
    record.SetCurLevelIndex(record.CurLevelIndex() - 1);
    record.MaxCurLevelIndex -= 1;
}

void GameController::NextLevel(bool withTransition) { CalcuNextLevel(withTransition); }

int GameController::DrawReplayLevel(int levelCount) {
    // 400..499 on a list of 500 or more. A shorter list (test and broken content) draws from its
    // last hundred, so that the draw always finds a level.
    const int lo = std::min(400, std::max(0, levelCount - 100));
    const int hi = std::min(499, levelCount - 1);
    if (levelCount < 500)
        engine::Log::Warning("CalcuNextLevel: the main list holds only " + std::to_string(levelCount) +
                             " levels; replaying from " + std::to_string(lo) + " to " + std::to_string(hi));
    return engine::Random::Range(lo, hi + 1);
}

void GameController::CalcuNextLevel(bool /*withTransition*/) {
    const WaterPuzzle::PuzzleDatabase* db = LevelDatabase();
    if (!db) {
        engine::Log::Error("CalcuNextLevel: no level database; the level counters stay as they are");
        return;
    }
    RecordData& record = RecordManager::RecordData();
    int next = record.CurLevelIndex() + 1;
    record.SetCurLevelIndex(next);  // "OnLevelUpdate" with the count before the advance
    engine::Log::Info("CalcuNextLevel index " + std::to_string(next));
    record.MaxCurLevelIndex += 1;
    const int levelCount = static_cast<int>(db->LevelData.size());
    // The advance after the last-but-one level already draws: the list's last entry is never
    // reached by advancing.
    if (record.MaxCurLevelIndex + 1 >= levelCount) next = DrawReplayLevel(levelCount);
    getInsertRedEnvelope = false;
    record.SetCurLevelIndex(next);  // "OnLevelUpdate" with the new count
    engine::Log::Info("CalcuNextLevel CurLevelIndex " + std::to_string(next));
    engine::Log::Info("CalcuNextLevel MaxCurLevelIndex " + std::to_string(record.MaxCurLevelIndex));
    RecordManager::Save();
    StartLevel(next);
}

// Services ---------------------------------------------------------------------------------------

void GameController::ResetCashRules(std::function<void()> callback) {
    AppManager::GetWithdrawConfig([callback](bool success, const std::optional<Quorlen::Tools::WithdrawConfig>& reply) {
        if (!success || !reply || reply->ec != 0) return;
        const WaterPuzzle::PuzzleDatabase* db = LevelDatabase();
        if (!db) return;
        if (reply->withdrawConfig.empty()) {
            // Every page indexes the tier list; an empty list from the server must not replace it.
            engine::Log::Warning("reset cash rules: the server sent no withdrawal tier; keeping the current ones");
            return;
        }
        db->cashRules.clear();
        for (const auto& item : reply->withdrawConfig)
            db->cashRules.push_back({item.degree, item.cash, item.logindaylimit, item.videonumlimiit,
                                     item.levellimit - 1});  // the server counts levels from 1
        PadGetRmb(db->cashRules.size());
        if (callback) callback();
    });
    // Without waiting for the reply.
    engine::Log::Info("reset cash rules callback" + std::to_string(RecordManager::RecordData().GetRMB.size()));
    if (const WaterPuzzle::PuzzleDatabase* db = LevelDatabase()) PadGetRmb(db->cashRules.size());
}

void GameController::UploadPlayerDataToServer() {
    RecordData& record = RecordManager::RecordData();
    AppManager::UpdatePlayerData(record.CurLevelIndex(), static_cast<float>(record.CashPool()), true);
}

std::string GameController::invertTime(int leftseconds) {
    const int seconds = std::max(0, leftseconds);
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 - hours * 60;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds % 60);
    return text;
}

double GameController::RandomNumberAt(float minimum, float maximum, int Len, double u) {
    // The span is taken in single precision, as the bounds are given.
    const double value = static_cast<double>(maximum - minimum) * u + static_cast<double>(minimum);
    return Rewards::RoundToDecimals(value, Len);
}

double GameController::GetRandomNumber(float minimum, float maximum, int Len) {
    // 32 random bits over 2^32: a draw in [0, 1) that never reaches 1.
    const double u = static_cast<double>(engine::Random::Generator()()) / 4294967296.0;
    return RandomNumberAt(minimum, maximum, Len, u);
}

void GameController::ResetStatics() {
    s_curLevelIndex = 0;
    s_curChallengeLevelIndex = 0;
    s_curNormalChallengeLevelIndex = 0;
    s_levelData = nullptr;
    s_isBottleFull = false;
    s_isColorWrong = false;
    s_bottleClicked = false;
    s_retrySteps = 0;
    s_retryTime = 0;
    s_finishedLevels = 0;
    s_missedLevels = 0;
    s_database.reset();
    s_gameDefine.reset();
    enterChallengeLevel = false;
    enterNormalChallengeLevel = false;
    CurPoolCash = 0;
    redEnvelopeInterval = 2;
    getInsertRedEnvelope = false;
    newNormalChallengeEnteredIndex = 0;
}
