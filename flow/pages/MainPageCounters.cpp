#include "flow/pages/MainPageCounters.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "flow/pages/MainPage.h"
#include "flow/services/Loc.h"
#include "flow/services/MoneyRounding.h"
#include "record/RecordManager.h"

namespace {
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void MainPageCounters::Listen() {
    // The subscriptions come off with the page, so no broadcast ever reaches a destroyed page.
    subscriptions_.push_back(Messenger<int>::Listen("OnLevelUpdate", &page_, &MainPage::UpdateLevel));
    subscriptions_.push_back(Messenger<int>::Listen("OnCoinUpdate", &page_, &MainPage::UpdateCoin));
    subscriptions_.push_back(Messenger<double>::Listen("OnCashUpdate", &page_, &MainPage::UpdateCashPool));
}

void MainPageCounters::ShowLevel(int levelIndex) { SetText(page_.textLevel, " " + std::to_string(levelIndex + 1) + " "); }

void MainPageCounters::ShowCoins(int coins) { SetText(page_.textCoin, std::to_string(coins)); }

void MainPageCounters::ShowCashPool(double cash) { SetText(page_.textCashPool, CashPoolText(cash)); }

void MainPageCounters::ShowRecord() {
    const RecordData& record = RecordManager::RecordData();
    ShowLevel(record.MaxCurLevelIndex);
    ShowCoins(record.CoinCount());
    ShowCashPool(record.CashPool());
}

std::string MainPageCounters::CashPoolText(double cash) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", Rewards::RoundToDecimals(cash, 2));
    std::string number = digits;
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') number.pop_back();
    }
    return number + Loc::Get("idt_RMB");
}
