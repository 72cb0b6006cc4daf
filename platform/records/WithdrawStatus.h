#pragma once
// The withdrawal server's reply to Withdraw. Money has moved only when ec and status are both 0.
#include <cstdint>

namespace Quorlen::Tools {

struct WithdrawStatus {
    std::int32_t ec = 0;
    std::int32_t status = 0;     // outcome when ec is 0: 0 paid, -1 .. -6 refused for a reason
    double totalcash = 0;        // balance after the withdrawal; kept, not read by the game
    std::int32_t orderid = 0;    // kept, not read by the game
    bool operator==(const WithdrawStatus&) const = default;
};

}  // namespace Quorlen::Tools
