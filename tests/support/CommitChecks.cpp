#include "tests/support/CommitChecks.h"

#include <cstddef>
#include <sstream>

#include "economy/ChallengeGrants.h"
#include "economy/LevelRewards.h"
#include "economy/Withdrawal.h"
#include "puzzle/PuzzleDatabase.h"

namespace testsupport {
namespace {

constexpr double kCashSlack = 1e-4;  // the pool is a double fed with single-precision amounts

std::size_t Unlocked(const RecordData& r) {
    return r.UnlockedBottleNames().size() + r.UnlockBgNames().size() + r.UnlockedCapNames().size();
}

}  // namespace

std::string CheckFollows(const RecordData& prev, const RecordData& next, const WaterPuzzle::PuzzleDatabase& db,
                         int levelCoins) {
    std::ostringstream out;
    auto back = [&out](const char* what, long long before, long long after) {
        if (after < before) out << what << " went back from " << before << " to " << after << "\n";
    };
    back("MaxCurLevelIndex", prev.MaxCurLevelIndex, next.MaxCurLevelIndex);
    back("GETRewardTimes", prev.GETRewardTimes, next.GETRewardTimes);
    back("NormalChallengeIndex", prev.NormalChallengeIndex, next.NormalChallengeIndex);
    back("totalADNum", prev.totalADNum, next.totalADNum);
    back("unlocked items", static_cast<long long>(Unlocked(prev)), static_cast<long long>(Unlocked(next)));

    // Tiers withdrawn in this step, and what they took.
    double withdrawn = 0;
    for (std::size_t i = 0; i < prev.GetRMB.size(); ++i)
        if (prev.GetRMB[i] && (i >= next.GetRMB.size() || !next.GetRMB[i])) out << "tier " << i << " is no longer withdrawn\n";
    for (std::size_t i = 0; i < next.GetRMB.size(); ++i)
        if (next.GetRMB[i] && (i >= prev.GetRMB.size() || !prev.GetRMB[i]) && i < db.cashRules.size())
            withdrawn += Economy::TierAmount(db.cashRules[i]);
    const double credited = next.CashPool() - prev.CashPool() + withdrawn;
    if (credited < -kCashSlack && next.CashPool() > kCashSlack)
        out << "the pool went from " << prev.CashPool() << " to " << next.CashPool() << " with " << withdrawn
            << " withdrawn\n";

    if (next.CoinCount() < prev.CoinCount() && Unlocked(next) <= Unlocked(prev))
        out << "coins went from " << prev.CoinCount() << " to " << next.CoinCount() << " with nothing bought\n";

    // Rewards and what they pay, in the same step.
    const int coinsGained = next.CoinCount() - prev.CoinCount();
    int coinsOwed = 0;
    double cashOwed = 0;
    int videosOwed = 0;
    for (int day = prev.GETRewardTimes; day < next.GETRewardTimes; ++day) {
        const Economy::ChallengeGrant grant = Economy::ChallengeGrantFor(db, day);
        cashOwed += grant.envelope;
        switch (grant.reward.RewardType) {
            case RewardType::Bottle:
                if (next.BottleAmount() < prev.BottleAmount() + grant.reward.RewardIndex && next.BottleAmount() < RecordData::emptyBottleLimit)
                    out << "challenge day " << day << " taken without its " << grant.reward.RewardIndex << " bottles\n";
                break;
            case RewardType::UndoTime:
                if (next.UndoTimes() < prev.UndoTimes() + grant.reward.RewardIndex)
                    out << "challenge day " << day << " taken without its " << grant.reward.RewardIndex << " undos\n";
                break;
            case RewardType::BottleSkin:
                if (!grant.itemName.empty() && !next.IsBottleUnlocked(grant.itemName))
                    out << "challenge day " << day << " taken without its skin " << grant.itemName << "\n";
                break;
            case RewardType::Background:
                if (!grant.itemName.empty() && !next.IsBgUnlocked(grant.itemName))
                    out << "challenge day " << day << " taken without its background " << grant.itemName << "\n";
                break;
        }
    }
    RecordData before = prev;  // IsRewardGot notes unknown ids, so ask copies
    RecordData after = next;
    for (const auto& [id, got] : next.NormalChallengeRewardGet()) {
        if (!got || before.IsRewardGot(id)) continue;
        if (Economy::PaysThroughEnvelope(id)) {
            cashOwed += Economy::kFixedEnvelope;
            videosOwed += 1;
            coinsOwed += levelCoins;
        } else {
            coinsOwed += Economy::NormalChallengeCoins(id);
        }
    }
    for (const auto& [id, got] : prev.NormalChallengeRewardGet())
        if (got && !after.IsRewardGot(id)) out << "normal challenge reward " << id << " is no longer taken\n";
    const int levelsPassed = next.MaxCurLevelIndex - prev.MaxCurLevelIndex;
    const int skipped = next.skipLevelCount > prev.skipLevelCount ? next.skipLevelCount - prev.skipLevelCount : 0;
    if (levelsPassed > skipped) coinsOwed += (levelsPassed - skipped) * levelCoins;

    if (cashOwed > 0 && credited < cashOwed - kCashSlack)
        out << "rewards owe " << cashOwed << " RMB but the pool gained " << credited << "\n";
    if (coinsOwed > 0 && coinsGained < coinsOwed && next.CoinCount() < RecordData::kMaxCoins)
        out << "rewards owe " << coinsOwed << " coins but " << coinsGained << " were paid\n";
    if (videosOwed > 0 && next.totalADNum - prev.totalADNum < videosOwed)
        out << "rewards owe " << videosOwed << " counted videos\n";
    return out.str();
}

}  // namespace testsupport
