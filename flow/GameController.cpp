#include "flow/GameController.h"

#include "engine/core/Log.h"
#include "flow/UIController.h"
#include "record/RecordManager.h"

void GameController::setBottleClicked(bool v) {
    s_bottleClicked = v;
    engine::Log::Info(std::string("bottleClicked ") + (v ? "True" : "False"));
}

void GameController::FinishLevel() {
    if (!UIController::IsOpened(UIPageId::Main)) return;  // a level finishes at most once
    ++s_finishedLevels;
    UIController::Close(UIPageId::Main);
    auto* rm = RecordManager::Instance();
    if (!rm) return;
    auto& record = rm->RecordData();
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
            enterNormalChallengeLevel = true;
            UIController::Open(UIPageId::RedEnvelope);
        }
    } else {
        engine::Log::Info(std::string("abcde") + (enterNormalChallengeLevel ? "True" : "False"));
        CurPoolCash = record.CashPool();
        UIController::Open(record.CurLevelIndex() != 0 ? UIPageId::Settle : UIPageId::RedEnvelope);
        return;
    }
    // Challenge modes: step the main counters back so that the next advance returns here.
    record.SetCurLevelIndex(record.CurLevelIndex() - 1);
    record.MaxCurLevelIndex -= 1;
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
    s_database.reset();
    s_gameDefine.reset();
    enterChallengeLevel = false;
    enterNormalChallengeLevel = false;
    CurPoolCash = 0;
    redEnvelopeInterval = 2;
    getInsertRedEnvelope = false;
    newNormalChallengeEnteredIndex = 0;
}
