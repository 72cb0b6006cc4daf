#pragma once
// A tier paid out by the withdrawal server, applied to the record once.
#include <cstddef>
#include <vector>

#include "puzzle/ContentEntries.h"
#include "record/RecordData.h"

namespace Economy {

// The tier's amount in RMB as it is sent with the request and taken from the pool.
float TierAmount(const CashRuleData& tier);
// Marks tier `index` withdrawn and takes its amount out of the pool (the pool never goes below
// 0). False, changing nothing, when the tier was already marked: a success answered twice pays
// out once.
bool ApplyWithdrawal(RecordData& record, const CashRuleData& tier, std::size_t index);

}  // namespace Economy
