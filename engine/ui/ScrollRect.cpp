/*
 * Scrolls content vertically by shifting its local position, measuring both rectangles in the
 * viewport's local space through Bounds. Drag, wheel, inertia and the normalized setter all go
 * through MoveContent, which shifts, clamps and then notifies. Dragging also feeds velocity_,
 * which LateUpdate spends once the drag has ended; Clamp zeroes it whenever it has to correct the
 * position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const { return viewport ? viewport : AsRect(transform()); }

bool ScrollRect::Bounds(float& cMin, float& cMax, float& vMin, float& vMax) const {
    RectTransform* view = View();
    if (!content || !view) return false;
    Rect vr = view->rect();
    vMin = vr.y;
    vMax = vr.yMax();
    // Going through world corners takes in the content's own scale and rotation, so its extent can
    // be compared with the viewport's.
    auto corners = content->GetWorldCorners();
    cMin = 1e30f;
    cMax = -1e30f;
    for (auto& c : corners) {
        float y = view->InverseTransformPoint(c).y;
        cMin = std::min(cMin, y);
        cMax = std::max(cMax, y);
    }
    return true;
}

float ScrollRect::verticalNormalizedPosition() const {
    float cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return 0;
    float range = (cMax - cMin) - (vMax - vMin);
    if (range <= 0) return 1;
    // Content 500 tall in a view of 200 has a range of 300; with its bottom 100 below the view's,
    // the result is 1/3.
    return std::clamp((vMin - cMin) / range, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
    float cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    float range = (cMax - cMin) - (vMax - vMin);
    if (range <= 0) return;
    float targetMin = vMin - std::clamp(t, 0.0f, 1.0f) * range;
    MoveContent(targetMin - cMin);
}

void ScrollRect::MoveContent(float dy) {
    RectTransform* view = View();
    if (!content || !view || dy == 0) return;
    // dy is in viewport units; turn it into the content parent's units.
    Transform* parent = content->parent();
    // Two points are converted and subtracted so that offsets cancel and only scale and rotation
    // act on dy.
    Vec3 a = view->TransformPoint({0, 0, 0}), b = view->TransformPoint({0, dy, 0});
    Vec3 la = parent ? parent->InverseTransformPoint(a) : a, lb = parent ? parent->InverseTransformPoint(b) : b;
    Vec3 lp = content->localPosition();
    content->setLocalPosition(lp + (lb - la));
    // Clamped before notifying, so listeners get the position that was really reached.
    Clamp();
    onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollRect::Clamp() {
    float cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    float fix = 0;
    if (cMax - cMin <= vMax - vMin) fix = vMax - cMax;  // short content sits at the top
    else if (cMax < vMax) fix = vMax - cMax;
    else if (cMin > vMin) fix = vMin - cMin;
    // Without this tolerance, rounding residue would count as hitting an end and stop the inertia.
    if (std::fabs(fix) < 1e-4f) return;
    RectTransform* view = View();
    Transform* parent = content->parent();
    Vec3 a = view->TransformPoint({0, 0, 0}), b = view->TransformPoint({0, fix, 0});
    Vec3 la = parent ? parent->InverseTransformPoint(a) : a, lb = parent ? parent->InverseTransformPoint(b) : b;
    content->setLocalPosition(content->localPosition() + (lb - la));
    velocity_ = 0;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (!view) return;
    Vec3 p0 = view->InverseTransformPoint({e.position.x - e.delta.x, e.position.y - e.delta.y, 0});
    Vec3 p1 = view->InverseTransformPoint({e.position.x, e.position.y, 0});
    float dy = p1.y - p0.y;
    MoveContent(dy);
    float dt = Time::unscaledDeltaTime();
    // Averaging half and half smooths uneven drag steps: from rest, two steps at 500 units a
    // second give 250, then 375.
    if (dt > 0) velocity_ = Lerp(velocity_, dy / dt, 0.5f);
    lastDragTime_ = static_cast<float>(Time::unscaledTime());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    // A finger held still before lifting throws nothing.
    if (static_cast<float>(Time::unscaledTime()) - lastDragTime_ > 0.1f) velocity_ = 0;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    velocity_ = 0;
    MoveContent(-e.scrollDelta * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    if (dragging_) return;
    float dt = Time::unscaledDeltaTime();
    if (!inertia || std::fabs(velocity_) < 1 || dt <= 0) {
        velocity_ = 0;
        // Runs on idle frames too, so content resized or moved from elsewhere is pulled back to
        // the ends; no event is sent for that.
        Clamp();
        return;
    }
    // The power makes the decay independent of frame length: two steps of 0.5 s multiply to the
    // same factor as one of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    MoveContent(velocity_ * dt);
}

}  // namespace engine
