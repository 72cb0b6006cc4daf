#pragma once
// Parsers of the withdrawal server's JSON replies. Keys are matched exactly; unknown keys are
// ignored; a missing key leaves its field at zero or empty. A text that is not JSON, is not an
// object, or holds a listed key with the wrong JSON type (or a number out of range) is refused:
// the parser yields nothing and says why in error, so the caller can answer "success false".
#include <optional>
#include <string>
#include <string_view>

#include "platform/records/PlayerData.h"
#include "platform/records/WithdrawConfig.h"
#include "platform/records/WithdrawRecord.h"
#include "platform/records/WithdrawStatus.h"

namespace Quorlen::Tools {

std::optional<PlayerData> ParsePlayerData(std::string_view json, std::string& error);
std::optional<WithdrawConfig> ParseWithdrawConfig(std::string_view json, std::string& error);
std::optional<WithdrawRecord> ParseWithdrawRecord(std::string_view json, std::string& error);
std::optional<WithdrawStatus> ParseWithdrawStatus(std::string_view json, std::string& error);

}  // namespace Quorlen::Tools
