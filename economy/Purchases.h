#pragma once
// The shop's money: items bought with coins, and the coins a video pays.
#include <initializer_list>

#include "record/RecordData.h"

namespace Economy {

// The shop sells for coins only while the coins reach every price it asks (backgrounds, skins,
// caps alike), whichever kind is bought.
bool CoinsReachEveryPrice(int coins, std::initializer_list<int> prices);
// The item's price out of the coins (the caller unlocks the item in the same step).
void PayForItem(RecordData& record, int price);
// A shop video: its coins, and the video counted.
void PayVideoCoins(RecordData& record, int coins);

}  // namespace Economy
