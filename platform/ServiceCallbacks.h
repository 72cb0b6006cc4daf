#pragma once
// How replies come back from the platform and advert services. success false means the request
// did not reach a usable reply; callers act only on success true with the record's ec 0.
#include <functional>
#include <optional>

#include "platform/records/PlayerData.h"
#include "platform/records/WithdrawConfig.h"
#include "platform/records/WithdrawRecord.h"
#include "platform/records/WithdrawStatus.h"

namespace Quorlen::Tools {

using GetPlayerDataCallback = std::function<void(bool success, const std::optional<PlayerData>& data)>;
using GetWithdrawConfigCallback = std::function<void(bool success, const std::optional<WithdrawConfig>& config)>;
using GetWithdrawRecordCallback = std::function<void(bool success, const std::optional<WithdrawRecord>& record)>;
using WithdrawCallback = std::function<void(bool success, const std::optional<WithdrawStatus>& status)>;
// Called once when a rewarded video was watched to the end; never called otherwise.
using RewardedVideoCallback = std::function<void()>;

}  // namespace Quorlen::Tools
