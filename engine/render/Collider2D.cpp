/*
 * Answers which colliders lie under a world point and in what order they are hit. Each shape does
 * its own containment test; the queries filter the scene's colliders through it, sort the hits and
 * take the first that suits. Nothing is kept between calls, so a query scans the scene afresh.
 */
#include "engine/render/Collider2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    // Testing in local space undoes rotation and scale, so a tilted box needs no special case. The
    // object's own z puts the point in its plane, and the edges count as inside.
    Vec3 local = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
    float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    return std::fabs(local.x - offset.x) <= hx && std::fabs(local.y - offset.y) <= hy;
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    Vec3 centre = transform()->TransformPoint({offset.x, offset.y, 0});
    Vec3 s = transform()->lossyScale();
    // The circle stays round under uneven scale by taking the larger axis: radius 0.5 with scale
    // (2, -3) gives 1.5.
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    float dx = p.x - centre.x, dy = p.y - centre.y;
    return dx * dx + dy * dy <= r * r;
}

namespace {
int SortingOrderOf(const Collider2D* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<SpriteRenderer>()) return r->sortingOrder;
    return 0;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p) {
    struct Hit {
        Collider2D* c;
        float z;
        int order;
        size_t index;
    };
    std::vector<Hit> hits;
    auto all = FindObjectsOfType<Collider2D>();
    for (size_t i = 0; i < all.size(); ++i) {
        Collider2D* c = all[i];
        if (!c->enabled() || !c->OverlapPoint(p)) continue;
        hits.push_back({c, c->transform()->position().z, SortingOrderOf(c), i});
    }
    // The index is unique, so no two hits tie and the unstable sort still gives a fixed order.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.order != b.order) return a.order > b.order;
        return a.index > b.index;
    });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.c);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 p) {
    auto all = OverlapPointAll(p);
    if (all.empty()) return {};
    return {all.front(), p};
}

RaycastHit2D Physics2D::GetRayIntersection(const Camera& camera, Vec2 screenPoint) {
    Vec3 w = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    float camZ = camera.transform()->position().z;
    // The list runs from low z to high, so the first collider not behind the camera is the
    // nearest.
    for (Collider2D* c : OverlapPointAll({w.x, w.y}))
        if (c->transform()->position().z >= camZ) return {c, {w.x, w.y}};
    return {};
}

}  // namespace engine
