/*
 * Derives a UI rectangle on demand from anchors, pivot and size delta; neither its size nor its
 * anchored position is stored. Sizes come from the parent's rect(), so a query climbs the chain of
 * rect parents. An anchored position is the local position minus a reference point that depends on
 * the anchors, so a change of shape would shift it. Such changes therefore run inside
 * KeepingLayout, which rewrites the local positions afterwards.
 */
#include "engine/ui/RectTransform.h"

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* AsRect(Transform* t) { return dynamic_cast<RectTransform*>(t); }

Vec2 RectTransform::parentSize() const {
    auto* p = parent() ? dynamic_cast<const RectTransform*>(parent()) : nullptr;
    if (!p) return {0, 0};
    Rect r = p->rect();
    return {r.width, r.height};
}

// A parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20 give 20 + 0.5 * 200 = 120; with
// the pivot at 0.5, x is -60.
Rect RectTransform::rect() const {
    Vec2 ps = parentSize();
    float w = sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * ps.x;
    float h = sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * ps.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The point in the parent's local space where an anchored position of zero puts the pivot. Under a
// parent 200 wide with a centred pivot, anchors 0 to 1 and pivot 0 give -100, the left edge.
Vec2 RectTransform::AnchorReference() const {
    auto* p = parent() ? dynamic_cast<const RectTransform*>(parent()) : nullptr;
    if (!p) return {0, 0};
    Rect pr = p->rect();
    float ax = Lerp(anchorMin_.x, anchorMax_.x, pivot_.x);
    float ay = Lerp(anchorMin_.y, anchorMax_.y, pivot_.y);
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = localPosition();
    Vec2 ref = AnchorReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    Vec2 ref = AnchorReference();
    Vec3 lp = localPosition();
    setLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
}

template <typename F>
void RectTransform::KeepingLayout(F change) {
    struct Saved {
        RectTransform* rt;
        Vec2 anchored;
    };
    std::vector<Saved> saved;
    std::function<void(RectTransform*)> collect = [&](RectTransform* rt) {
        saved.push_back({rt, rt->anchoredPosition()});
        // A child that is no RectTransform ends the walk: rects directly below it see a parent
        // size of zero, so this change cannot alter their layout.
        for (Transform* c : rt->children())
            if (auto* crt = dynamic_cast<RectTransform*>(c)) collect(crt);
    };
    collect(this);
    change();
    for (auto& s : saved) s.rt->setAnchoredPosition(s.anchored);  // parents first: the walk order
}

void RectTransform::setAnchorMin(Vec2 v) {
    if (v != anchorMin_) KeepingLayout([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vec2 v) {
    if (v != anchorMax_) KeepingLayout([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    KeepingLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(Vec2 v) {
    if (v != pivot_) KeepingLayout([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    KeepingLayout([&] { sizeDelta_ = v; });
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    KeepingLayout([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        pivot_ = {0.5f, 0.5f};
        sizeDelta_ = {-(left + right), -(bottom + top)};
    });
    // Must follow KeepingLayout, which has just put the old anchored position back. Margins of 10
    // left and 30 right in a parent 200 wide give width 160, centred 10 left of the middle.
    setAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

void RectTransform::Place(Vec2 anchor, Vec2 pivotValue, Vec2 anchored, Vec2 size) {
    KeepingLayout([&] {
        anchorMin_ = anchor;
        anchorMax_ = anchor;
        pivot_ = pivotValue;
        sizeDelta_ = size;
    });
    setAnchoredPosition(anchored);
}

// Solves rect() for the size delta: 50 wanted, with anchors spanning half of 200, gives -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 ps = parentSize();
    Vec2 d = sizeDelta_;
    if (axis == 0) d.x = size - (anchorMax_.x - anchorMin_.x) * ps.x;
    else d.y = size - (anchorMax_.y - anchorMin_.y) * ps.y;
    setSizeDelta(d);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.yMax(), 0}), TransformPoint({r.xMax(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.y, 0})};
}

bool RectTransform::ContainsWorldPoint(Vec2 p) const {
    Vec3 local = InverseTransformPoint({p.x, p.y, position().z});
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
