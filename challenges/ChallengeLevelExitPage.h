#pragma once
// Confirms leaving a challenge or normal challenge level before it is finished (page id
// ChallengeLevelExit): leaving returns to the mode's own page and to the main level the player
// left, with the same level number; staying goes on with the level.
#include "pagekit/PageMotion.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
namespace ui {
class Layout;
}
}  // namespace engine

class ChallengeLevelExitPage : public UIBasePage {
public:
    static constexpr const char* kLayout = "ChallengeLevelExitPage";

    engine::Button* clickBtn = nullptr;   // leave
    engine::Button* returnBtn = nullptr;  // stay
    engine::Button* cancelBtn = nullptr;  // stay

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void OnClick();
    void OnCancel();

    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    PageMotion motion_;
};
