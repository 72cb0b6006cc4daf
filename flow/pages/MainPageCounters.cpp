#include "flow/pages/MainPageCounters.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "flow/pages/MainPage.h"
#include "flow/services/Loc.h"
#include "flow/services/MoneyRounding.h"
#include "record/RecordManager.h"
#include "record/RecordEvents.h"

namespace {
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void MainPageCounters::Listen() {
    // The subscriptions come off with the page, so no broadcast ever reaches a destroyed page.
    subscriptions_.push_back(Events::OnLevelUpdate.Listen(&page_, &MainPage::UpdateLevel));
    subscriptions_.push_back(Events::OnCoinUpdate.Listen(&page_, &MainPage::UpdateCoin));
    subscriptions_.push_back(Events::OnCashUpdate.Listen(&page_, &MainPage::UpdateCashPool));
}

void MainPageCounters::ShowLevel(int levelIndex) { SetText(page_.textLevel, LevelTitleText(levelIndex)); }

std::string MainPageCounters::LevelTitleText(int levelIndex) {
    // One phrase in the language's own order ("Level 7", "第7关"), so the title is a single
    // text that centres as a whole, with no gap of its own between word and number.
    std::string title = Loc::Get("idt_LevelTitle");
    const std::string number = std::to_string(levelIndex + 1);
    const std::size_t slot = title.find("{0}");
    if (slot == std::string::npos) return title + " " + number;
    return title.replace(slot, 3, number);
}

void MainPageCounters::ShowCoins(int coins) { SetText(page_.textCoin, std::to_string(coins)); }

void MainPageCounters::ShowCashPool(double cash) { SetText(page_.textCashPool, CashPoolText(cash)); }

void MainPageCounters::ShowRecord() {
    const RecordData& record = RecordManager::RecordData();
    ShowLevel(record.MaxCurLevelIndex);
    ShowCoins(record.CoinCount());
    ShowCashPool(record.CashPool());
}

std::string MainPageCounters::CashPoolText(double cash) { return Rewards::ShortestAmount(cash) + Loc::Get("idt_RMB"); }
