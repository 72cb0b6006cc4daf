#pragma once
// The analytics texts of a withdrawal's outcome ("tixian" event), by the server's status code.
namespace Quorlen::Tools {

struct WithdrawOutcome {
    const char* withdrawResult;  // "1" paid, "0" refused
    const char* failedReason;    // empty for a payout and for refusals without a text
};

WithdrawOutcome WithdrawOutcomeOf(int status);

}  // namespace Quorlen::Tools
