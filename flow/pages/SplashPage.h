#pragma once
// A timed splash picture, not managed by the page manager: while active it counts its duration
// down on game time, then hides itself and starts the saved level, once.
#include "flow/UIBasePage.h"

namespace engine {
class GameObject;
class Image;
namespace ui {
class Layout;
}
}  // namespace engine

class SplashPage : public UIBasePage {
public:
    engine::Image* logo = nullptr;  // set on the scene object
    float duration = 2.0f;          // seconds

    void Update() override;
    bool levelStarted() const { return levelStarted_; }

    static constexpr const char* kLayout = "SplashPage";
    void BindLayout(const engine::ui::Layout& layout);
    // The splash object, full screen under parent; a scene places it active to use it.
    static SplashPage* Template(engine::GameObject* parent);

private:
    bool levelStarted_ = false;
};
