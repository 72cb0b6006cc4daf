#include "record/RecordData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "record/RecordEvents.h"

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (!Contains(list, name)) list.push_back(name);
}
}  // namespace

// Reserving makes room only: GetRMB still has size 0 and must grow before a tier is indexed.
RecordData::RecordData() : lastLoginDay(DateTime::Now()) { GetRMB.reserve(16); }

void RecordData::SetCurLevelIndex(int value) {
    curLevelIndex = value;
    Events::OnLevelUpdate.Broadcast(MaxCurLevelIndex);
}

void RecordData::SetCoinCount(int value) {
    // Worked out wide: a change between extreme counts does not fit an int.
    std::int64_t change = static_cast<std::int64_t>(value) - coinCount;
    change = std::clamp<std::int64_t>(change, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Analytics hears of it on the bus; the record knows nothing of who reports what.
    Events::OnCoinChange.Broadcast(static_cast<int>(change));
    coinCount = std::min(value, kMaxCoins);
    Events::OnCoinUpdate.Broadcast(coinCount);
    Events::OnFirstGuideUpdate.Broadcast(coinCount);
}

void RecordData::SetBottleAmount(int value) {
    // The limit applies only when setting; lowering it later leaves a larger stored amount as it
    // is.
    const int limit = emptyBottleLimit;
    _bottleAmount = value >= limit ? limit : value;
}

void RecordData::SetCashPool(double value) {
    // Not-a-number would pass a "<= 0" test and poison every later sum; it counts as empty.
    _cashPool = (value <= 0 || std::isnan(value)) ? 0.0 : value;
    Events::OnCashUpdate.Broadcast(_cashPool);
}

int RecordData::SkipRedEnvelopeCount() {
    if (_skipRedEnvelopeCount >= 2) RedEnvelopeInterval = 4;
    return _skipRedEnvelopeCount;
}

bool RecordData::IsBottleUnlocked(const std::string& name) const { return Contains(unlockedBottleNames, name); }
void RecordData::UnlockBottle(const std::string& name) { AddOnce(unlockedBottleNames, name); }
bool RecordData::IsBgUnlocked(const std::string& name) const { return Contains(unlockBgNames, name); }
void RecordData::UnlockBg(const std::string& name) { AddOnce(unlockBgNames, name); }
bool RecordData::IsCapUnlocked(const std::string& name) const { return Contains(unlockedCapNames, name); }
void RecordData::UnlockCap(const std::string& name) { AddOnce(unlockedCapNames, name); }

bool RecordData::IsRewardGot(int id) {
    if (const bool* got = normalChallengeRewardGet.Find(id)) return *got;
    // Changes the record although it looks like a plain query.
    normalChallengeRewardGet.Set(id, false);
    return false;
}

void RecordData::GetReward(int id) { normalChallengeRewardGet.Set(id, true); }
