#pragma once
// The withdrawal server's reply to GetWithdrawConfig: the tiers in tier order.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorlen::Tools {

struct WithdrawConfigItem {
    std::int32_t degree = 0;          // tier number from 1; sent back in Withdraw
    std::int32_t cash = 0;            // hundredths of the cash unit (30 = 0.30 RMB)
    std::int32_t logindaylimit = 0;
    std::int32_t videonumlimiit = 0;  // the server's spelling
    std::int32_t levellimit = 0;      // counted from 1

    // One line for the log: "degree: 1  cash:  30   logindaylimit: 1  videonumlimit: 3    levellimit: 5".
    std::string ToString() const;
    bool operator==(const WithdrawConfigItem&) const = default;
};

struct WithdrawConfig {
    std::int32_t ec = 0;
    std::vector<WithdrawConfigItem> withdrawConfig;
    bool operator==(const WithdrawConfig&) const = default;
};

}  // namespace Quorlen::Tools
