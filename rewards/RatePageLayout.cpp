// The rating page's bindings to its layout (content/ui/RatePage.json): a dimmed screen, a panel
// with five stars, the question, and the "rate now" and "not now" buttons.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "pagekit/PageLayout.h"
#include "rewards/RatePage.h"

void RatePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("RateButton", clickBtn);
    layout.Bind("ReturnButton", returnBtn);
}

UIBasePage* RatePage::Template(engine::GameObject* parent) {
    RatePage* page = PageLayout::Build<RatePage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
