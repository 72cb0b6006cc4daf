#pragma once
// The double-speed offer (page id SpeedUp). The main page's speed button switches the speed
// itself and nothing opens this page; it exists so that the id has its page, and it closes.
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Layout;
}

class SpeedUpPage : public UIBasePage {
public:
    static constexpr const char* kLayout = "SpeedUpPage";
    engine::Button* closeBtn = nullptr;

    void Awake() override;
    void Close();

    // Binds the page's widgets (also on a layout read only, at start-up, where they stay empty).
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);
};
