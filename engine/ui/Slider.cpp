/*
 * Keeps a value within a range and mirrors it in the anchors or fill amount of its visuals.
 * Pointer input becomes a fraction of an area's width, then a value, and ends in Set like the
 * public setters. Set clamps, stores, redraws and then notifies, so a listener already reads the
 * new value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(Lerp(minValue, maxValue, std::clamp(t, 0.0f, 1.0f))); }
void Slider::setValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // The range may run backwards, while std::clamp needs ordered bounds. With minValue 10 and
    // maxValue 0, a value of 2 shows as (2 - 10) / -10 = 0.8.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        auto* img = fillRect->gameObject()->GetComponent<Image>();
        if (img && img->type == ImageType::Filled) img->fillAmount = t;
        else fillRect->setAnchors({0, fillRect->anchorMin().y}, {t, fillRect->anchorMax().y});
    }
    // Both x anchors meet at t, so the handle keeps its own width and only travels.
    if (handleRect) handleRect->setAnchors({t, handleRect->anchorMin().y}, {t, handleRect->anchorMax().y});
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The range and rect pointers are plain fields that redraw nothing when set, so the visuals
    // catch up here.
    UpdateVisuals();
}

void Slider::SetFromPointer(Vec2 screen) {
    // The fill's parent area spans the slider's range.
    RectTransform* area = fillRect ? AsRect(fillRect->parent()) : AsRect(transform());
    if (!area) area = AsRect(transform());
    if (!area) return;
    Vec3 local = area->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = area->rect();
    if (r.width <= 0) return;
    // In an area 200 wide with a centred pivot, r.x is -100, so a local x of 50 gives 0.75.
    setNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
