// The extra bottle offer's bindings to its layout (content/ui/ExtraBottlePage.json): the video
// button, whose two looks ButtonClick switches, and the close button.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "pagekit/ButtonClick.h"
#include "pagekit/PageLayout.h"
#include "rewards/ExtraBottlePage.h"

void ExtraBottlePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("WatchButton", clickBtn);
    layout.Bind("CloseButton", returnBtn);
    layout.Bind("WatchButton/Forbid/Text", forbidText);
}

UIBasePage* ExtraBottlePage::Template(engine::GameObject* parent) {
    ExtraBottlePage* page = PageLayout::Build<ExtraBottlePage>(parent);
    // Child 0 of the button is its active look, child 1 its forbidden look.
    if (page->clickBtn) page->clickBtn->gameObject()->AddComponent<ButtonClick>();
    page->gameObject()->SetActive(true);
    return page;
}
