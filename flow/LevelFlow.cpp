// The level flow: starting a level of any mode, finishing it, and advancing the main sequence.
#include <algorithm>
#include <string>

#include "economy/ChallengeGrants.h"
#include "economy/LevelRewards.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/GameDefine.h"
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
    // A challenge level returns to the main level it left; a main level decides its own next.
    s_session.mainLevelDecided = kind != LevelKind::Main;

    RecordData& record = RecordManager::RecordData();
    switch (kind) {
        case LevelKind::Main: AnalyticsManager::OnLevelStart(record.MaxCurLevelIndex + 1); break;
        case LevelKind::Challenge:
            s_session.levelKind = LevelKind::Challenge;
            setBottleClicked(false);
            AnalyticsManager::OnLevelStart(levelIndex + 1);
            break;
        case LevelKind::NormalChallenge:
            s_session.levelKind = LevelKind::NormalChallenge;
            setBottleClicked(false);
            AnalyticsManager::OnLevelStart(levelIndex + 1);
            break;
    }
    if (s_boardCalls.startLevel) s_boardCalls.startLevel();
    UIController::Open(UIPageId::Main);
}

void GameController::OnPourEnded(bool boardSolved) {
    if (boardSolved) FinishLevel();
}

void GameController::FinishLevel() {
    if (!UIController::IsOpened(UIPageId::Main)) return;  // a level finishes at most once
    ++s_session.finishedLevels;
    UIController::Close(UIPageId::Main);
    RecordData& record = RecordManager::RecordData();
    s_session.lastWin = {};
    // Every win is one transaction: what it pays and the progress it makes are applied and saved
    // here, before any page shows them, so a quit or a kill on the pages that follow loses nothing
    // and replays nothing. The main counters never step back: a challenge level's NextLevel
    // returns to the main level the record still holds.
    if (s_session.levelKind == LevelKind::Challenge) {
        s_session.levelKind = LevelKind::Main;
        if (const WaterPuzzle::PuzzleDatabase* db = LevelDatabase()) {
            const Economy::ChallengeGrant grant = Economy::ChallengeGrantFor(*db, CurChallengeLevelIndex());
            Economy::PayChallengeWin(record, grant);
            s_session.lastWin.envelope = grant.envelope;
        } else {
            record.GETRewardTimes += 1;
        }
        RecordManager::Save();
        UIController::Open(UIPageId::ChallengeLevelSettle);
    } else if (s_session.levelKind == LevelKind::NormalChallenge) {
        s_session.levelKind = LevelKind::Main;
        const int index = CurNormalChallengeLevelIndex();
        const bool throughEnvelope = Economy::PaysThroughEnvelope(index) && !record.IsRewardGot(index);
        s_session.lastWin.rewardTaken = !record.IsRewardGot(index);
        s_session.lastWin.coins = Economy::PayNormalChallengeWin(record, index, Tuning().normalCoinGain);
        RecordManager::Save();
        if (throughEnvelope) {
            s_session.lastWin.envelope = Economy::kFixedEnvelope;
            // The envelope counts as a video, at the server too.
            AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), true);
        }
        if (!throughEnvelope) {
            UIController::Open(UIPageId::NormalChallengeLevelSettle);
        } else {
            // The first normal challenge shows its envelope, then the settle page, which read the flag.
            s_session.levelKind = LevelKind::NormalChallenge;
            UIController::Open(UIPageId::RedEnvelope);
        }
    } else {
        engine::Log::Debug(std::string("abcde") + (s_session.levelKind == LevelKind::NormalChallenge ? "True" : "False"));
        if (record.SpeedUpScale != 0) TimeController::StartGame();
        AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), false);
        CurPoolCash = record.CashPool();
        // The very first level ends with a red envelope.
        const bool first = record.CurLevelIndex() == 0;
        s_session.lastWin.coins = Tuning().normalCoinGain;
        // The envelope page shows its fixed envelope for the level handed to StartLevel as 0.
        const bool fixedEnvelope = first && CurLevelIndex() == 0;
        s_session.lastWin.envelope = Economy::PayMainLevelWin(record, s_session.lastWin.coins, fixedEnvelope);
        if (fixedEnvelope) AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), true);
        if (AdvanceMainCounters()) s_session.mainLevelDecided = true;
        RecordManager::Save();
        UIController::Open(first ? UIPageId::RedEnvelope : UIPageId::Settle);
    }
}

void GameController::NextLevel(bool withTransition) {
    if (!s_session.mainLevelDecided) {
        CalcuNextLevel(withTransition);
        return;
    }
    s_session.mainLevelDecided = false;
    const int next = RecordManager::RecordData().CurLevelIndex();
    engine::Log::Info("NextLevel: main level " + std::to_string(next) + ", already in the record");
    StartLevel(next);
}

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

bool GameController::AdvanceMainCounters() {
    const WaterPuzzle::PuzzleDatabase* db = LevelDatabase();
    if (!db) {
        engine::Log::Error("CalcuNextLevel: no level database; the level counters stay as they are");
        return false;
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
    return true;
}

void GameController::CalcuNextLevel(bool /*withTransition*/) {
    if (!AdvanceMainCounters()) return;
    RecordManager::Save();
    StartLevel(RecordManager::RecordData().CurLevelIndex());
}
