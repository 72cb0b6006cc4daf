#pragma once
// The withdrawal rules (page id Rule): a fixed text and a close button.
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Layout;
}

class RulePage : public UIBasePage {
public:
    static constexpr const char* kLayout = "RulePage";
    engine::Button* closeBtn = nullptr;

    void Awake() override;
    void Close();

    // Binds the page's widgets (also on a layout read only, at start-up, where they stay empty).
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);
};
