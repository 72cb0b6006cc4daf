// The speed-up page's binding to its layout (content/ui/SpeedUpPage.json).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/pages/PageLayout.h"
#include "rewards/SpeedUpPage.h"

void SpeedUpPage::BindLayout(const engine::ui::Layout& layout) { layout.Bind("CloseButton", closeBtn); }

// PageLayout::Build supplies the page under parent, and its object is switched on before it goes
// back as the base page type.
UIBasePage* SpeedUpPage::Template(engine::GameObject* parent) {
    SpeedUpPage* page = PageLayout::Build<SpeedUpPage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
