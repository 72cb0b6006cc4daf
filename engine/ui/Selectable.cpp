/*
 * Derives the target graphic's tint afresh from the interactable flag, the groups and pressed_ at
 * every state change and once a frame, so no separate look state can go stale.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    // Forgets a press cut short by disabling, so the control does not come back looking pressed.
    pressed_ = false;
    ApplyTint();
}

// Groups may change without telling us; keep the look in step once a frame.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    // Disabled wins over pressed, since a group can block the control in mid-press.
    if (!IsInteractable()) targetGraphic->tint = disabledColor;
    else if (pressed_) targetGraphic->tint = pressedColor;
    else targetGraphic->tint = normalColor;
}

}  // namespace engine
