#pragma once
// A clickable control: onClick runs on a click while the button is interactable. Every touch
// gets an answer: the button gives a little under the finger, also when it cannot be pressed,
// so a locked button is seen to be touched.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;
    // A click from code (the test harness taps buttons by name); honours interactable.
    bool Press();

    static constexpr float kPressedScale = 0.92f;  // of the button's own scale, while held
    static constexpr float kPressSeconds = 0.06f;  // to give way, and to come back
    // How far the button has given way now (1: at rest).
    float pressScale() const { return applied_; }

private:
    void ApplyPressScale(float factor);
    bool held_ = false;
    float applied_ = 1.0f;  // the factor the transform's scale carries now
    Vec3 lastSet_{};        // the scale this button gave the transform last
};

}  // namespace engine
