// The rules page's binding to its layout (content/ui/RulePage.json): the text is fixed there.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/pages/PageLayout.h"
#include "rewards/RulePage.h"

void RulePage::BindLayout(const engine::ui::Layout& layout) { layout.Bind("CloseButton", closeBtn); }

UIBasePage* RulePage::Template(engine::GameObject* parent) {
    RulePage* page = PageLayout::Build<RulePage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
