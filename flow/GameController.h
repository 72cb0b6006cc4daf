#pragma once
// The owner of the level in play and of the level session, through which the level's pages talk.
// It prepares the game scene (first-run unlocks, the new-day rule, the board's pools), starts
// levels of the three modes, picks the page that follows a won level, advances the main sequence
// and keeps the withdrawal tiers in step with the server.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ObjectPool.h"
#include "flow/core/Event.h"
#include "flow/core/Singleton.h"
#include "puzzle/LevelData.h"
#include "flow/LevelSession.h"

namespace WaterPuzzle {
class PuzzleDatabase;
}
struct GameDefine;
class DateTime;

class GameController : public Singleton<GameController> {
public:
    GameController() = default;

    // The board's templates and what the controller asks of the board, handed in by the game's
    // assembly before the controller is created (the board sits above this room, so the
    // controller cannot name it itself).
    using Template = engine::ObjectPool::Factory;
    struct BoardTemplateSet {
        Template bottle, spout, pipe, tapWall;
    };
    struct BoardCalls {
        std::function<void(const BoardTemplateSet&)> prepare;  // the tap wall and the pools not built yet
        std::function<void()> startLevel;                      // the board of the level just begun
    };
    static void SetBoardTemplates(BoardTemplateSet templates) { s_boardTemplates = std::move(templates); }
    static void SetBoardCalls(BoardCalls calls) { s_boardCalls = std::move(calls); }

    // Set on the scene object -------------------------------------------------------------------
    // Templates of the board's pools; left empty, the ones the assembly handed to
    // SetBoardTemplates (the board's own).
    Template bottlePrefab, spoutPrefab, pipePrefab, tapWallPrefab;
    // Content assets. Left empty, the creation hook takes the database already set on the static
    // property and reads the tuning values from content/game_define.json.
    std::shared_ptr<const WaterPuzzle::PuzzleDatabase> levelDatabase;
    std::shared_ptr<const ::GameDefine> gameDefine;

    // The controller's own ticker ----------------------------------------------------------------
    bool canRefresh = true;            // set every 0.5 s of game time; a consumer clears it
    float updateTimer = 0;
    int offLineMinutes = 0;            // not used

    // Static state (one per process) -------------------------------------------------------------
    static int CurLevelIndex() { return s_session.curLevelIndex; }
    static void setCurLevelIndex(int v) { s_session.curLevelIndex = v; }
    static int CurChallengeLevelIndex() { return s_session.curChallengeLevelIndex; }
    static void setCurChallengeLevelIndex(int v) { s_session.curChallengeLevelIndex = v; }
    static int CurNormalChallengeLevelIndex() { return s_session.curNormalChallengeLevelIndex; }
    static void setCurNormalChallengeLevelIndex(int v) { s_session.curNormalChallengeLevelIndex = v; }
    // The flags the pages around a level hand one another.
    static LevelSession::PageHandoff& Pages() { return s_session.pages; }
    // The level on the board, of whichever mode; nothing before the first start.
    static const WaterPuzzle::LevelData* LevelData() { return s_session.levelData; }
    static void setLevelData(const WaterPuzzle::LevelData* level) { s_session.levelData = level; }
    static bool IsBottleFull() { return s_session.isBottleFull; }
    static void setIsBottleFull(bool v) { s_session.isBottleFull = v; }
    static bool IsColorWrong() { return s_session.isColorWrong; }
    static void setIsColorWrong(bool v) { s_session.isColorWrong = v; }
    static bool BottleClicked() { return s_session.bottleClicked; }
    // Logs "bottleClicked True" / "bottleClicked False".
    static void setBottleClicked(bool v);
    // Which list the level in play comes from, as the flow and its pages see it.
    static LevelKind levelKind() { return s_session.levelKind; }
    static void setLevelKind(LevelKind kind) { s_session.levelKind = kind; }
    static bool InChallenge() { return s_session.levelKind != LevelKind::Main; }
    static int retrySteps() { return s_session.retrySteps; }
    static void setRetrySteps(int v) { s_session.retrySteps = v; }
    static float retryTime() { return s_session.retryTime; }
    static void setRetryTime(float v) { s_session.retryTime = v; }

    static inline double CurPoolCash = 0;
    static inline bool getInsertRedEnvelope = false;

    // The content assets everybody reads.
    static const WaterPuzzle::PuzzleDatabase* LevelDatabase() { return s_database.get(); }
    static void setLevelDatabase(std::shared_ptr<const WaterPuzzle::PuzzleDatabase> db) { s_database = std::move(db); }
    static const ::GameDefine* GameDefineAsset() { return s_gameDefine.get(); }
    // The tuning values, or their defaults before any are set.
    static const ::GameDefine& Tuning();
    // Also hands the record the tuning limits it enforces.
    static void setGameDefineAsset(std::shared_ptr<const ::GameDefine> d);

    // Levels --------------------------------------------------------------------------------------
    // Starts main level levelIndex; a missing level skips to the next one through CalcuNextLevel.
    static void StartLevel(int levelIndex);
    static void StartChallengeLevel(int levelIndex);
    static void StartNormalChallengeLevel(int levelIndex);
    // Ends the level in play, pays and saves what it won (and, for a main level, advances the
    // counters), then opens the page of its mode; acts once per level (only while the main page
    // is open).
    static void FinishLevel();
    // The board's pour has ended with all its steps; a solved board ends the level.
    static void OnPourEnded(bool boardSolved);
    // Starts the next main level: after a won level or a challenge level, the one the record
    // already holds; otherwise (a skip) it advances the main sequence first. The argument is not used.
    static void NextLevel(bool withTransition);
    static void CalcuNextLevel(bool withTransition);
    // What the last won level paid (committed with the win); the pages after it show it.
    static const LevelSession::WinPaid& LastWin() { return s_session.lastWin; }
    // The next NextLevel starts the record's main level without advancing.
    static bool MainLevelDecided() { return s_session.mainLevelDecided; }
    // Counts FinishLevel calls that were acted on (the run's levels finished).
    static int FinishedLevelCount() { return s_session.finishedLevels; }

    // Services ------------------------------------------------------------------------------------
    // Reloads the withdrawal tiers from the server; callback (may be empty) runs after a good reply.
    static void ResetCashRules(std::function<void()> callback);
    // Reports the record's level index and cash pool, counting one more rewarded video.
    static void UploadPlayerDataToServer();
    // 3725 -> "01:02:05"; hours take as many digits as they need ("100:00:00"). Below 0 counts as 0.
    static std::string invertTime(int leftseconds);
    // A uniform random number in [minimum, maximum) rounded to Len decimals, halves to even.
    static double GetRandomNumber(float minimum, float maximum, int Len);
    // The same for a given uniform draw u in [0, 1).
    static double RandomNumberAt(float minimum, float maximum, int Len, double u);
    // The new-day rule, at start-up.
    static void TimeCheck();
    static void TimeCheck(const DateTime& now);

    // Hooks -------------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void ResetStatics();

private:
    // The platform's permission callback reloads the withdrawal tiers ("OnPermissionUpdate").
    EventConnection permissionSubscription_;
    static inline BoardTemplateSet s_boardTemplates;
    static inline BoardCalls s_boardCalls;
    static void BeginLevel(LevelKind kind, int levelIndex);
    static void GrantFirstRunUnlocks();
    // One false per withdrawal tier in the record's GetRMB.
    static void PadGetRmb(std::size_t tiers);
    // The range CalcuNextLevel draws from once the main list is used up.
    static int DrawReplayLevel(int levelCount);
    // The advance of the main counters (with the replay draw), without saving or starting.
    static bool AdvanceMainCounters();

    static inline LevelSession s_session;
    static inline std::shared_ptr<const WaterPuzzle::PuzzleDatabase> s_database;
    static inline std::shared_ptr<const ::GameDefine> s_gameDefine;
};
