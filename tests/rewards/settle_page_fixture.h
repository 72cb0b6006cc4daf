#pragma once
// A game scene with the settle page opened for a level, as the board does when it is solved, and
// the message the red envelope page sends when its envelope closes.
#include "rewards/RewardEvents.h"
#include "tests/flow/game_controller_fixture.h"

namespace settletest {

class SettlePageSceneTest : public gctest::GameSceneTest {
protected:
    SettlePage* OpenFor(int levelIndex) {
        GameController::setCurLevelIndex(levelIndex);
        Record().SetCurLevelIndex(levelIndex);
        Record().MaxCurLevelIndex = levelIndex;
        return static_cast<SettlePage*>(UIController::Open(UIPageId::Settle));
    }
    void SendEnvelope(double amount, bool taken = true) {
        GameController::Pages().getRedEnvelope = taken;
        Events::OnRedEnvelopeInSettleUpdate.Broadcast(amount);
    }
};

}  // namespace settletest
