#pragma once
// Coin amounts of a lottery; content only, no operation reads it.
#include <vector>

struct LotteryDefine {
    std::vector<int> CoinCount;
};
