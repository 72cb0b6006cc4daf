#pragma once
// The withdrawal server's reply to GetPlayerData.
#include <cstdint>

namespace Quorlen::Tools {

struct PlayerData {
    // The player's account figures as the server holds them.
    struct Data {
        std::int32_t videonum = 0;   // rewarded videos the server has counted
        float totalcash = 0;         // cash balance in RMB
        std::int32_t maxlevel = 0;   // highest level reported; kept, not read by the game
        bool operator==(const Data&) const = default;
    };

    std::int32_t ec = 0;  // 0 = handled
    Data data;
    bool operator==(const PlayerData&) const = default;
};

}  // namespace Quorlen::Tools
