#pragma once
// The owner of the level in play and of the static flags through which the level's pages talk.
#include <memory>

#include "flow/Singleton.h"
#include "puzzle/LevelData.h"

namespace WaterPuzzle {
class PuzzleDatabase;
}
struct GameDefine;

class GameController : public Singleton<GameController> {
public:
    // Static state (one per process) -------------------------------------------------------------
    static int CurLevelIndex() { return s_curLevelIndex; }
    static void setCurLevelIndex(int v) { s_curLevelIndex = v; }
    static int CurChallengeLevelIndex() { return s_curChallengeLevelIndex; }
    static void setCurChallengeLevelIndex(int v) { s_curChallengeLevelIndex = v; }
    static int CurNormalChallengeLevelIndex() { return s_curNormalChallengeLevelIndex; }
    static void setCurNormalChallengeLevelIndex(int v) { s_curNormalChallengeLevelIndex = v; }
    // The level on the board, of whichever mode; nothing before the first start.
    static const WaterPuzzle::LevelData* LevelData() { return s_levelData; }
    static void setLevelData(const WaterPuzzle::LevelData* level) { s_levelData = level; }
    static bool IsBottleFull() { return s_isBottleFull; }
    static void setIsBottleFull(bool v) { s_isBottleFull = v; }
    static bool IsColorWrong() { return s_isColorWrong; }
    static void setIsColorWrong(bool v) { s_isColorWrong = v; }
    static bool BottleClicked() { return s_bottleClicked; }
    static void setBottleClicked(bool v);
    static int retrySteps() { return s_retrySteps; }
    static void setRetrySteps(int v) { s_retrySteps = v; }
    static float retryTime() { return s_retryTime; }
    static void setRetryTime(float v) { s_retryTime = v; }

    static inline bool enterChallengeLevel = false;
    static inline bool enterNormalChallengeLevel = false;
    static inline double CurPoolCash = 0;
    static inline int redEnvelopeInterval = 2;
    static inline bool getInsertRedEnvelope = false;
    static inline int newNormalChallengeEnteredIndex = 0;

    // The content assets everybody reads.
    static const WaterPuzzle::PuzzleDatabase* LevelDatabase() { return s_database.get(); }
    static void setLevelDatabase(std::shared_ptr<const WaterPuzzle::PuzzleDatabase> db) { s_database = std::move(db); }
    static const ::GameDefine* GameDefineAsset() { return s_gameDefine.get(); }
    static void setGameDefineAsset(std::shared_ptr<const ::GameDefine> d) { s_gameDefine = std::move(d); }

    // Ends the level in play; acts once per level (only while the main page is open).
    static void FinishLevel();
    // Counts FinishLevel calls that were acted on (the run's levels finished).
    static int FinishedLevelCount() { return s_finishedLevels; }

    static void ResetStatics();

private:
    static inline int s_curLevelIndex = 0;
    static inline int s_curChallengeLevelIndex = 0;
    static inline int s_curNormalChallengeLevelIndex = 0;
    static inline const WaterPuzzle::LevelData* s_levelData = nullptr;
    static inline bool s_isBottleFull = false;
    static inline bool s_isColorWrong = false;
    static inline bool s_bottleClicked = false;
    static inline int s_retrySteps = 0;
    static inline float s_retryTime = 0;
    static inline int s_finishedLevels = 0;
    static inline std::shared_ptr<const WaterPuzzle::PuzzleDatabase> s_database;
    static inline std::shared_ptr<const ::GameDefine> s_gameDefine;
};
