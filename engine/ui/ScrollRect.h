#pragma once
// A vertical scroll view: content moves inside viewport (give the viewport a RectMask2D to clip
// it) by dragging and by the mouse wheel, with inertia, and is clamped so that no gap opens at
// either end. verticalNormalizedPosition is 1 at the top of the content and 0 at the bottom.
#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr: this object's rectangle
    bool inertia = true;
    float decelerationRate = 0.135f;    // velocity kept after one second
    float scrollSensitivity = 40;       // canvas units a wheel notch
    Event<float> onValueChanged;        // the normalized position after a move

    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float t);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

    // Moves the content by dy viewport units (positive: content goes up), clamped.
    void MoveContent(float dy);

private:
    RectTransform* View() const;
    // Content's bottom and top in viewport units, and the viewport's.
    bool Bounds(float& cMin, float& cMax, float& vMin, float& vMax) const;
    void Clamp();
    float velocity_ = 0;
    bool dragging_ = false;
    float lastDragTime_ = 0;
};

}  // namespace engine
