#include "economy/LevelRewards.h"

#include <algorithm>

namespace Economy {

void CreditEnvelope(RecordData& record, double amount, bool countsVideo) {
    if (amount > 0) record.SetCashPool(record.CashPool() + amount);
    if (countsVideo) record.totalADNum += 1;
}

double PayMainLevelWin(RecordData& record, int coins, bool firstLevel) {
    record.SetCoinCount(record.CoinCount() + coins);
    if (!firstLevel) return 0;
    CreditEnvelope(record, kFixedEnvelope, true);
    return kFixedEnvelope;
}

int NormalChallengeCoins(int index) { return std::min(500 * index + 500, 2000); }

int PayNormalChallengeWin(RecordData& record, int challengeIndex, int settleCoins) {
    record.NormalChallengeIndex += 1;
    if (record.IsRewardGot(challengeIndex)) return 0;
    record.GetReward(challengeIndex);
    if (PaysThroughEnvelope(challengeIndex)) {
        CreditEnvelope(record, kFixedEnvelope, true);
        record.SetCoinCount(record.CoinCount() + settleCoins);
        return 0;
    }
    const int coins = NormalChallengeCoins(challengeIndex);
    record.SetCoinCount(record.CoinCount() + coins);
    return coins;
}

}  // namespace Economy
