#include "economy/ChallengeGrants.h"

#include <algorithm>
#include <cstddef>

#include "puzzle/PuzzleDatabase.h"

namespace Economy {
namespace {

std::size_t Slot(int index, std::size_t n) { return static_cast<std::size_t>(std::max(0, index)) % n; }

void AddItems(RecordData& record, const ChallengeRewardData& reward, int multiple) {
    switch (reward.RewardType) {
        case RewardType::Bottle: record.SetBottleAmount(record.BottleAmount() + multiple * reward.RewardIndex); break;
        case RewardType::UndoTime: record.SetUndoTimes(record.UndoTimes() + multiple * reward.RewardIndex); break;
        case RewardType::BottleSkin:
        case RewardType::Background: break;
    }
}

}  // namespace

ChallengeGrant ChallengeGrantFor(const WaterPuzzle::PuzzleDatabase& db, int index) {
    ChallengeGrant grant;
    if (!db.challengeRewardDatas.empty())
        grant.reward = db.challengeRewardDatas[Slot(index, std::min(db.challengeRewardDatas.size(), kRewardEntries))];
    if (!db.challengeRedEnvelope.empty())
        grant.envelope = db.challengeRedEnvelope[Slot(index, std::min(db.challengeRedEnvelope.size(), kEnvelopeSlots))];
    const auto item = static_cast<std::size_t>(std::max(0, grant.reward.RewardIndex));
    if (grant.reward.RewardType == RewardType::BottleSkin && item < db.Skins.size()) grant.itemName = db.Skins[item].Name;
    if (grant.reward.RewardType == RewardType::Background && item < db.BackGrounds.size())
        grant.itemName = db.BackGrounds[item].Name;
    return grant;
}

bool Doubles(const ChallengeGrant& grant) {
    return grant.reward.RewardType == RewardType::Bottle || grant.reward.RewardType == RewardType::UndoTime;
}

void PayChallengeWin(RecordData& record, const ChallengeGrant& grant) {
    record.GETRewardTimes += 1;
    AddItems(record, grant.reward, 1);
    if (!grant.itemName.empty()) {
        if (grant.reward.RewardType == RewardType::BottleSkin) {
            record.UnlockBottle(grant.itemName);
            record.SetSelectedBottleName(grant.itemName);
        } else {
            record.UnlockBg(grant.itemName);
            record.SetSelectedBgName(grant.itemName);
        }
    }
    if (grant.envelope > 0) record.SetCashPool(record.CashPool() + grant.envelope);
}

int PayChallengeVideoBonus(RecordData& record, const ChallengeGrant& grant, int doubleReward) {
    record.totalADNum += 1;
    AddItems(record, grant.reward, std::max(0, doubleReward - 1));
    if (grant.envelope > 0) record.SetCashPool(record.CashPool() + grant.envelope);
    return std::max(0, grant.envelope);
}

}  // namespace Economy
