// The wallet's bindings to its layout (content/ui/WalletPage.json) and its rows'
// (content/ui/WalletContentField.json): the cash pool, the list of tiers, the links to the records
// and the rules, and the message line.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "pagekit/PageLayout.h"
#include "pagekit/ListRows.h"
#include "rewards/WalletContentField.h"
#include "rewards/WalletPage.h"

void WalletPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("CashPool", cashPoolText);
    layout.Bind("InfoText", infoText);
    layout.Bind("Info", infoTransform);
    layout.Bind("RecordButton", recordText);
    layout.Bind("RuleButton", ruleText);
    layout.Bind("ScrollView/Content", contentFieldFather);
    layout.Bind("ScrollView", myScrollRect);
    walletContentField = &WalletContentField::Template;
    // The rows are made later, when the tiers are known; their layout is required all the same.
    if (layout.dry()) PageLayout::Check<WalletContentField>();
}

UIBasePage* WalletPage::Template(engine::GameObject* parent) {
    WalletPage* page = PageLayout::Build<WalletPage>(parent);
    if (auto* wide = page->gameObject()->GetComponent<PageLandscape>())
        wide->onWritten = [page] { ListRows::StackRows(page->contentFieldFather, ListRows::kWalletRowHeight); };
    page->gameObject()->SetActive(true);
    return page;
}

void WalletContentField::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("Amount", rmbText);
    layout.Bind("Percent", persentageText);
    layout.Bind("GetCashButton", getCashBtn);
    layout.Bind("Slider", persentageSlider);
}

WalletContentField* WalletContentField::Template(engine::GameObject* parent) {
    WalletContentField* row = PageLayout::Build<WalletContentField>(parent);
    row->gameObject()->SetActive(true);
    return row;
}
