#pragma once
// One withdrawal tier in the wallet's list: its amount, the progress toward it and the withdraw
// button, whose child 1 is a marker shown while the tier can be withdrawn. The row's own press
// handler does nothing; the wallet adds the one that asks for the withdrawal.
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

class WalletContentField : public engine::Component {
public:
    // Set on the row template ----------------------------------------------------------------------
    engine::Text* rmbText = nullptr;
    engine::Text* persentageText = nullptr;
    engine::Button* getCashBtn = nullptr;
    engine::Slider* persentageSlider = nullptr;

    void Awake() override;
    void GetCash() {}

    // The marker on the withdraw button (its child 1), or nothing when the button has none.
    engine::GameObject* Marker() const;

    // The row's object tree under parent, the row component on its root.
    static WalletContentField* Template(engine::GameObject* parent);
};
