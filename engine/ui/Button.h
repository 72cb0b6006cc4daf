#pragma once
// A clickable control: onClick runs on a click while the button is interactable.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // A click from code (the test harness taps buttons by name); honours interactable.
    bool Press();
};

}  // namespace engine
