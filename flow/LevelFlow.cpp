// The level flow: starting a level of any mode, finishing it, and advancing the main sequence.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/TimeController.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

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

}  // namespace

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
    if (kind == LevelKind::Main) s_session.curLevelIndex = levelIndex;
    s_session.levelData = level;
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
        if (++s_session.missedLevels > kMaxMissedLevels) {
            engine::Log::Error("GameController StartLevel: " + std::to_string(kMaxMissedLevels) +
                               " missing levels in a row; the level database is broken");
            s_session.missedLevels = 0;
            return;
        }
        CalcuNextLevel(false);
        return;
    }
    s_session.missedLevels = 0;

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
    ++s_session.finishedLevels;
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
        engine::Log::Debug(std::string("abcde") + (enterNormalChallengeLevel ? "True" : "False"));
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

