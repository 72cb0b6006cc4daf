#pragma once
// The withdrawal server's reply to GetWithdrawRecord: the player's past withdrawals.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorlen::Tools {

struct WithdrawRecordDItem {
    std::string insertTime;    // as the server writes it ("2021-07-26 15:27:15"), shown unchanged
    double cash = 0;           // RMB
    std::int32_t status = 0;   // 0 to 6, each with its own text on the records page
    std::string type;          // "cash"

    // insertTime + "  " + cash + " " + status + " " + type, for the log.
    std::string ToString() const;
    bool operator==(const WithdrawRecordDItem&) const = default;
};

struct WithdrawRecord {
    std::int32_t ec = 0;
    std::vector<WithdrawRecordDItem> data;
    bool operator==(const WithdrawRecord&) const = default;
};

}  // namespace Quorlen::Tools
