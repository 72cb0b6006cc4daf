#pragma once
// A short notice that closes itself delayCloseTime seconds of real time after it opens, so it
// keeps its pace while the game runs at double speed.
#include "flow/UIBasePage.h"

namespace engine {
class GameObject;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine

class TipsPage : public UIBasePage {
public:
    float delayCloseTime = 0.7f;  // seconds
    double openedRealtime = 0;    // real time of the last opening
    engine::Text* tipsText = nullptr;

    void OnOpen() override;
    void Update() override;

    static constexpr const char* kLayout = "TipsPage";
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);
};
