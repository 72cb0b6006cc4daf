#include "pagekit/PageLayout.h"

#include "flow/services/Loc.h"
#include "flow/UIController.h"

namespace PageLayout {

const engine::ui::LayoutContext& Context() {
    static const engine::ui::LayoutContext context{[](const std::string& key) { return Loc::Get(key); },
                                                   [](const std::string& name) { return UIController::GetUISprite(name); }};
    return context;
}

engine::ui::Layout Load(const std::string& layout, engine::GameObject* parent) {
    return engine::ui::LoadLayout(layout, parent, Context());
}

}  // namespace PageLayout
