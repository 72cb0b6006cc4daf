// The records page's bindings to its layout (content/ui/RecordPage.json) and its rows'
// (content/ui/RecordContentField.json): the player's identity, the list of past withdrawals and
// the note shown when there are none.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "pagekit/PageLayout.h"
#include "pagekit/ListRows.h"
#include "rewards/RecordContentField.h"
#include "rewards/RecordPage.h"

void RecordPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("NoInfo", noInfo);
    layout.Bind("ScrollView/Content", contentFieldFather);
    layout.Bind("ScrollView", myScrollRect);
    layout.Bind("PlayerIdValue", playerIDText);
    layout.Bind("WeChatNameValue", playerNameText);
    layout.Bind("PIdValue", playerPidText);
    recordContentField = &RecordContentField::Template;
    if (layout.dry()) PageLayout::Check<RecordContentField>();
}

UIBasePage* RecordPage::Template(engine::GameObject* parent) {
    RecordPage* page = PageLayout::Build<RecordPage>(parent);
    if (auto* wide = page->gameObject()->GetComponent<PageLandscape>())
        wide->onWritten = [page] { ListRows::StackRows(page->contentFieldFather, ListRows::kRecordRowHeight); };
    page->gameObject()->SetActive(true);
    return page;
}

void RecordContentField::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("Cash", cashText);
    layout.Bind("Time", timeText);
    layout.Bind("State", stateText);
}

RecordContentField* RecordContentField::Template(engine::GameObject* parent) {
    return PageLayout::Build<RecordContentField>(parent);
}
