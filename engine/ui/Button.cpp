#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    held_ = true;
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    held_ = false;
}

void Button::OnDisable() {
    Selectable::OnDisable();
    held_ = false;
    ApplyPressScale(1.0f);
}

void Button::LateUpdate() {
    Selectable::LateUpdate();
    const float target = held_ ? kPressedScale : 1.0f;
    if (applied_ == target) return;
    const float step = (1.0f - kPressedScale) * Time::unscaledDeltaTime() / kPressSeconds;
    ApplyPressScale(target < applied_ ? std::max(target, applied_ - step) : std::min(target, applied_ + step));
}

// Relative to the button's own scale, so that a pulse or an opening animation on the same
// transform keeps its say: a scale someone else has set since is taken as the button's own.
void Button::ApplyPressScale(float factor) {
    if (factor == applied_) return;
    const Vec3 s = transform()->localScale();
    const bool ours = s.x == lastSet_.x && s.y == lastSet_.y;
    const float k = ours ? factor / applied_ : factor;
    lastSet_ = {s.x * k, s.y * k, s.z};
    transform()->setLocalScale(lastSet_);
    applied_ = factor;
}

}  // namespace engine
