#pragma once
// Parses a server reply with its record parser; a refused reply is logged with the reason, so a
// handler can answer its caller with success false and no record.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Loaded.h"
#include "engine/core/Log.h"

namespace Quorlen::Tools {

template <typename T>
std::optional<T> ParseReply(std::string_view who, std::string_view text,
                            engine::Loaded<T> (*parse)(std::string_view)) {
    engine::Loaded<T> record = parse(text);
    if (!record) engine::Log::Error(std::string(who) + " reply refused (" + record.error + "): " + std::string(text));
    return std::move(record.value);
}

}  // namespace Quorlen::Tools
