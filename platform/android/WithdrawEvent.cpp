#include "platform/android/WithdrawEvent.h"

namespace Quorlen::Tools {

WithdrawOutcome WithdrawOutcomeOf(int status) {
    switch (status) {
        case 0: return {"1", "提现成功"};
        case -1: return {"0", "每个档位只能提现一次,此档位已提现"};
        case -2: return {"0", "连续登录天数不够"};
        case -3: return {"0", "观看视频次数不够"};
        case -5: return {"0", "余额不足"};
        default: return {"0", ""};  // -4 (level not reached) has no text either
    }
}

}  // namespace Quorlen::Tools
