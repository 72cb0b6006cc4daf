#pragma once
// A page whose only control is its close button (the rules, the speed-up offer): one class holds
// the button's wiring, each page names its id and layout.
#include "flow/UIBasePage.h"
#include "flow/UIPageId.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Layout;
}

class ClosingPage : public UIBasePage {
public:
    engine::Button* closeBtn = nullptr;

    void Awake() override;
    void Close();

    // Binds the close button (also on a layout read only, at start-up, where it stays empty).
    void BindLayout(const engine::ui::Layout& layout);

protected:
    explicit ClosingPage(UIPageId id) : id_(id) {}
    // Builds page P from its layout, shown, as the page manager's templates do.
    template <typename P>
    static UIBasePage* Make(engine::GameObject* parent);

private:
    UIPageId id_;
};
