#include "rewards/ClosingPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/UIController.h"
#include "pagekit/PageLayout.h"
#include "flow/services/AudioController.h"
#include "rewards/RulePage.h"
#include "rewards/SpeedUpPage.h"

void ClosingPage::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(this, &ClosingPage::Close);
}

void ClosingPage::Close() {
    AudioController::PlaySound("Click");
    UIController::Close(id_);
}

void ClosingPage::BindLayout(const engine::ui::Layout& layout) { layout.Bind("CloseButton", closeBtn); }

// The template's body is visible only in this source file, so the pages that use it define their
// Template functions here too.
template <typename P>
UIBasePage* ClosingPage::Make(engine::GameObject* parent) {
    P* page = PageLayout::Build<P>(parent);
    page->gameObject()->SetActive(true);
    return page;
}

UIBasePage* RulePage::Template(engine::GameObject* parent) { return Make<RulePage>(parent); }
UIBasePage* SpeedUpPage::Template(engine::GameObject* parent) { return Make<SpeedUpPage>(parent); }
