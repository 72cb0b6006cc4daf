#pragma once
// The main page's counters in the top bar: the level, the coins and the cash pool. They follow
// the record's events while the page lives, opened or not.
#include <string>
#include <vector>

#include "flow/core/Event.h"

class MainPage;

class MainPageCounters {
public:
    explicit MainPageCounters(MainPage& page) : page_(page) {}

    // Subscribes the page's listeners; the subscriptions go with Release or with this object.
    void Listen();
    void Release() { subscriptions_.clear(); }

    void ShowLevel(int levelIndex);
    void ShowCoins(int coins);
    void ShowCashPool(double cash);
    // All three from the record, as the page opens.
    void ShowRecord();

    // The level title of a level index: "Level 1" for 0 in English.
    static std::string LevelTitleText(int levelIndex);
    // "3" for 3, "12.5" for 12.5, "0.12" for 0.125 (two decimals, halves to even, no trailing
    // zeros), then the currency term.
    static std::string CashPoolText(double cash);

private:
    MainPage& page_;
    std::vector<EventConnection> subscriptions_;
};
