#include "economy/Purchases.h"

namespace Economy {

bool CoinsReachEveryPrice(int coins, std::initializer_list<int> prices) {
    for (int price : prices)
        if (coins < price) return false;
    return true;
}

void PayForItem(RecordData& record, int price) { record.SetCoinCount(record.CoinCount() - price); }

void PayVideoCoins(RecordData& record, int coins) {
    record.SetCoinCount(record.CoinCount() + coins);
    record.totalADNum += 1;
}

}  // namespace Economy
