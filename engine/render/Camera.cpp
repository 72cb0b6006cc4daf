/*
 * Maps between screen pixels and world units for an orthographic camera, and picks the main
 * camera. Both mappings pass through coordinates from -1 to 1 across the screen, scaled by
 * halfExtents around the camera's position; its rotation plays no part.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec3 c = transform()->position();
    Vec2 h = halfExtents();
    // On an 800 pixel wide screen, x = 600 gives 0.5, halfway from centre to right edge.
    float nx = s.x / static_cast<float>(Screen::width()) * 2 - 1;
    float ny = s.y / static_cast<float>(Screen::height()) * 2 - 1;
    return {c.x + nx * h.x, c.y + ny * h.y, c.z + s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = transform()->position();
    Vec2 h = halfExtents();
    // A zero extent maps to the screen's centre.
    float nx = h.x == 0 ? 0 : (w.x - c.x) / h.x;
    float ny = h.y == 0 ? 0 : (w.y - c.y) / h.y;
    return {(nx + 1) / 2 * static_cast<float>(Screen::width()), (ny + 1) / 2 * static_cast<float>(Screen::height()), w.z - c.z};
}

// The lowest depth wins, the first found on a tie; null when none qualifies.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled() && c->isMainCamera && (!best || c->depth < best->depth)) best = c;
    return best;
}

}  // namespace engine
