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
namespace engine::ui {
class Layout;
}

class WalletContentField : public engine::Component {
public:
    static constexpr const char* kLayout = "WalletContentField";

    // Bound from the row layout ---------------------------------------------------------------------
    engine::Text* rmbText = nullptr;
    engine::Text* persentageText = nullptr;
    engine::Button* getCashBtn = nullptr;
    engine::Slider* persentageSlider = nullptr;

    void Awake() override;
    void GetCash() {}

    // The withdraw button's look: its yellow face while the tier can be withdrawn, grey before.
    void ShowAvailable(bool available);

    // The marker on the withdraw button (its child 1), or nothing when the button has none.
    engine::GameObject* Marker() const;

    void BindLayout(const engine::ui::Layout& layout);
    // A row built from its layout under parent, shown.
    static WalletContentField* Template(engine::GameObject* parent);
};
