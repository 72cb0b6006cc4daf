// Text forms of the server records, for the log.
#include "platform/records/WithdrawConfig.h"
#include "platform/records/WithdrawRecord.h"
#include "record/NumberText.h"

namespace Quorlen::Tools {

std::string WithdrawConfigItem::ToString() const {
    // The label says "videonumlimit" although the key is spelt videonumlimiit.
    return "degree: " + std::to_string(degree) + "  cash:  " + std::to_string(cash) +
           "   logindaylimit: " + std::to_string(logindaylimit) + "  videonumlimit: " + std::to_string(videonumlimiit) +
           "    levellimit: " + std::to_string(levellimit);
}

std::string WithdrawRecordDItem::ToString() const {
    return insertTime + "  " + NumberText::Double(cash) + " " + std::to_string(status) + " " + type;
}

}  // namespace Quorlen::Tools
