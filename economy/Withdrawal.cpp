#include "economy/Withdrawal.h"

namespace Economy {

float TierAmount(const CashRuleData& tier) { return static_cast<float>(tier.cash) * 0.01f; }

bool ApplyWithdrawal(RecordData& record, const CashRuleData& tier, std::size_t index) {
    if (record.GetRMB.size() < index + 1) record.GetRMB.resize(index + 1, false);
    if (record.GetRMB[index]) return false;
    record.GetRMB[index] = true;
    record.SetCashPool(record.CashPool() + static_cast<double>(static_cast<float>(tier.cash) * -0.01f));
    return true;
}

}  // namespace Economy
