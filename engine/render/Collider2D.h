#pragma once
// 2D colliders for touch ray casts. Shapes follow their object's world position, rotation and
// scale. Physics2D::GetRayIntersection casts from a camera through a screen point and returns the
// collider nearest the camera (lowest z); on equal z the one drawn on top (higher sorting order
// of the sprite renderer on the object or its nearest ancestor, then the later created) wins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

class Collider2D : public Component {
public:
    Vec2 offset{0, 0};
    // Does the world point lie inside? (z is ignored.)
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 worldPoint) const override;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // Every collider under the point, first hit first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);
    // The first collider under a world point.
    static RaycastHit2D Raycast(Vec2 worldPoint);
    // A ray from the camera through the screen point (pixels), no distance limit, all layers.
    static RaycastHit2D GetRayIntersection(const Camera& camera, Vec2 screenPoint);
};

}  // namespace engine
