#pragma once
// The transform of a UI object: a rectangle placed by anchors in its parent's rectangle.
// anchorMin/anchorMax are fractions of the parent's rectangle; pivot is the fraction of this
// rectangle that anchoredPosition places; sizeDelta is the size beyond the anchors' span.
// The local position is the one stored by Transform, so tweens and parenting keep working;
// anchoredPosition is read from it, and changing a rectangle keeps its children's anchored
// positions (as they would be in a layout engine).
#include <array>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner) {}
    static std::unique_ptr<Transform> Make(GameObject* owner) { return std::make_unique<RectTransform>(owner); }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Stretch over the whole parent with the given margins (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Convenience for the common fixed-size layout: anchors at one point.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);
    // Sets the size along one axis regardless of the anchors (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // This rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Does the world point (screen pixels for overlay canvases) lie inside?
    bool ContainsWorldPoint(Vec2 p) const;

    // The parent's rectangle size (a non-UI parent or none counts as zero size).
    Vec2 parentSize() const;

private:
    Vec2 AnchorReference() const;
    // Runs a change of this rectangle while keeping its own and its descendants' anchored positions.
    template <typename F>
    void KeepingLayout(F change);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

RectTransform* AsRect(Transform* t);

}  // namespace engine
