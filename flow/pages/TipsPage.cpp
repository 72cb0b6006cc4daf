#include "flow/pages/TipsPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "pagekit/PageLayout.h"
#include "flow/UIController.h"

void TipsPage::OnOpen() { openedRealtime = engine::Time::realtimeSinceStartup(); }

void TipsPage::Update() {
    // With the default delay, a page opened at 12.0 s closes on the first frame at or after 12.7
    // s.
    if (engine::Time::realtimeSinceStartup() - openedRealtime >= static_cast<double>(delayCloseTime))
        UIController::Close(UIPageId::Tips);
}

void TipsPage::BindLayout(const engine::ui::Layout& layout) { layout.Bind("Text", tipsText); }

UIBasePage* TipsPage::Template(engine::GameObject* parent) {
    TipsPage* page = PageLayout::Build<TipsPage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
