#pragma once
// The rating page (page id Rate), opened by the settle page after the level with index 5: rate
// the game in the app market now, or not now.
#include "flow/UIBasePage.h"

namespace engine {
class Button;
namespace ui {
class Layout;
}
}  // namespace engine

class RatePage : public UIBasePage {
public:
    // Set on the scene object (by the template).
    engine::Button* clickBtn = nullptr;   // rate now
    engine::Button* returnBtn = nullptr;  // not now

    static constexpr const char* kLayout = "RatePage";
    void BindLayout(const engine::ui::Layout& layout);

    void Awake() override;

    void OnClick();
    void OnReturn();

    static UIBasePage* Template(engine::GameObject* parent);
};
