#include "board/BottleColorMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "board/BottleController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/services/ColorAid.h"

using engine::Vec3;

namespace {
struct Point {
    float x, y;
};

// A convex polygon small enough for the stack: a quadrangle cut by two lines has at most six
// corners.
struct Polygon {
    std::array<Point, 8> p{};
    size_t n = 0;
    void Add(Point q) {
        // A corner beyond the eighth is dropped, so the array cannot overflow.
        if (n < p.size()) p[n++] = q;
    }
};

// Keeps the part of a convex polygon on one side of a horizontal line (below it when `below`).
Polygon ClipAt(const Polygon& poly, float y, bool below) {
    Polygon out;
    const auto inside = [&](Point q) { return below ? q.y <= y : q.y >= y; };
    for (size_t i = 0; i < poly.n; ++i) {
        const Point a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        if (inside(a)) out.Add(a);
        if (inside(a) != inside(b)) {
            // The two ends lie on different sides, so b.y - a.y is never zero here. A corner
            // exactly on the line may be added twice, which does no harm in Fit: an edge without
            // length adds nothing.
            const float t = (y - a.y) / (b.y - a.y);
            out.Add({a.x + (b.x - a.x) * t, y});
        }
    }
    return out;
}

struct Placement {
    Point centre{};
    float height = 0, width = 0;  // of the region, through the centroid
};

// Where a symbol fits in a convex region: its centroid, and the region's height there and width
// across the centroid.
Placement Fit(const Polygon& poly) {
    Placement p;
    // A zero size tells the caller that nothing fits.
    if (poly.n < 3) return p;
    float area2 = 0, cx = 0, cy = 0;
    float minY = poly.p[0].y, maxY = poly.p[0].y;
    for (size_t i = 0; i < poly.n; ++i) {
        const Point a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        // Shoelace sum: area2 is twice the signed area, and its sign cancels in the centroid, so
        // either winding works. A unit square from the origin gives area2 = 2 and cx = 3, hence 3
        // / (3 * 2) = 0.5.
        const float c = a.x * b.y - b.x * a.y;
        area2 += c;
        cx += (a.x + b.x) * c;
        cy += (a.y + b.y) * c;
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
    }
    // Slots above the last layer have equal lower and upper levels and end here, which is what
    // hides their symbols although they carry a colour index.
    if (std::fabs(area2) < 1e-6f) return p;
    p.centre = {cx / (3 * area2), cy / (3 * area2)};
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < poly.n; ++i) {
        const Point a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        // Only edges that meet the level of the centroid count towards the width.
        if ((a.y - p.centre.y) * (b.y - p.centre.y) > 0 || a.y == b.y) continue;
        const float x = a.x + (b.x - a.x) * (p.centre.y - a.y) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (right < left) return p;
    p.height = maxY - minY;
    p.width = right - left;
    return p;
}
}  // namespace

void BottleColorMarks::LateUpdate() {
    if (!bottle) return;
    if (!ColorAid::Enabled()) {
        for (engine::SpriteRenderer* mark : marks)
            if (mark && mark->gameObject()->activeSelf()) mark->gameObject()->SetActive(false);
        return;
    }
    engine::Transform* body = bottle->transform();
    const Vec3 origin = body->position();
    const float bodyScale = std::max(1e-4f, std::fabs(body->lossyScale().y));
    // The inner column in world space; the water is cut by level lines, so its slots are too.
    const float top = cover && cover->activeSelf() ? std::min(lipY, coverBottomY) : lipY;
    Polygon column;
    for (Vec3 corner : {Vec3{-columnHalfWidth, floorY, 0}, Vec3{columnHalfWidth, floorY, 0},
                        Vec3{columnHalfWidth, top, 0}, Vec3{-columnHalfWidth, top, 0}}) {
        const Vec3 w = body->TransformPoint(corner);
        column.Add({w.x, w.y});
    }
    for (size_t i = 0; i < marks.size(); ++i) {
        engine::SpriteRenderer* mark = marks[i];
        if (!mark) continue;
        const int color = bottle->layerColorIndex[i];
        Placement place;
        if (color >= 0 && color < ColorAid::kSymbolCount) {
            // Layer heights are world offsets from the bottle's position and stay level when it
            // tilts. Slot 0 has no lower cut, as the column ends at the floor.
            Polygon slot = ClipAt(column, origin.y + bottle->layerHeights[i], true);
            if (i > 0) slot = ClipAt(slot, origin.y + bottle->layerHeights[i - 1], false);
            place = Fit(slot);
        }
        // In an upright column 0.36 wide, a slot 0.4 high gives 0.8 * 0.4 = 0.32; one 0.09 high
        // gives 0.072, under the limit, and is hidden.
        const float side = std::min({kLargest, kFill * place.height, place.width});
        const bool show = side >= kSmallest;
        if (mark->gameObject()->activeSelf() != show) mark->gameObject()->SetActive(show);
        if (!show) continue;
        if (shownColor_[i] != color) {
            mark->sprite = engine::Sprites::Get(ColorAid::SymbolSprite(color));
            shownColor_[i] = color;
        }
        const float spriteSide = mark->sprite ? mark->sprite->worldSize().y : 0.64f;
        engine::Transform* t = mark->transform();
        t->setPosition({place.centre.x, place.centre.y, origin.z});
        t->setEulerAngles({0, 0, 0});
        // Dividing by the bottle's scale cancels what the symbol inherits, so its world size is
        // `side`.
        const float k = side / (spriteSide * bodyScale);
        t->setLocalScale({k, k, 1});
    }
}
