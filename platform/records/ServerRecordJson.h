#pragma once
// Parsers of the withdrawal server's JSON replies. Keys are matched exactly; unknown keys are
// ignored; a missing key leaves its field at zero or empty. A text that is not JSON, is not an
// object, or holds a listed key with the wrong JSON type (or a number out of range) is refused:
// the parser yields nothing and says why, so the caller can answer "success false".
#include <string_view>

#include "engine/core/Loaded.h"

#include "platform/records/PlayerData.h"
#include "platform/records/WithdrawConfig.h"
#include "platform/records/WithdrawRecord.h"
#include "platform/records/WithdrawStatus.h"

namespace Quorlen::Tools {

engine::Loaded<PlayerData> ParsePlayerData(std::string_view json);
engine::Loaded<WithdrawConfig> ParseWithdrawConfig(std::string_view json);
engine::Loaded<WithdrawRecord> ParseWithdrawRecord(std::string_view json);
engine::Loaded<WithdrawStatus> ParseWithdrawStatus(std::string_view json);

}  // namespace Quorlen::Tools
