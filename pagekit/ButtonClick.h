#pragma once
// A button with two looks: child 0 shows while it can be pressed, child 1 while it is forbidden.
// The pages switch their main buttons with BtnActive and BtnForbid.
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ButtonClick : public engine::Component {
public:
    // Found at creation; the two looks only when the object has more than one child.
    engine::Button* _thisBtn = nullptr;
    engine::GameObject* _activeState = nullptr;
    engine::GameObject* _forbidState = nullptr;

    void Awake() override;

    void BtnActive();
    void BtnForbid();
    // The press animation: a short squash of the button.
    void BtnClick();
};
