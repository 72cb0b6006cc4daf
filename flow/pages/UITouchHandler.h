#pragma once
// The board's touch area, the lowest element of the page canvas: a click that no page takes is
// cast as a ray from the main camera into the board, and the bottle hit (or the bottle of the
// tap hit) goes to the board's rules.
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class UITouchHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;
};
