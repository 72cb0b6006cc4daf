/*
 * Works out how many window pixels one canvas unit takes and sizes the root rectangle so that,
 * once scaled, it covers the window. UpdateLayout applies the scale to an outermost canvas; nested
 * ones are laid out by their parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

bool Canvas::isRootCanvas() const {
    // Tested before the walk, so an overriding canvas is its own layer whatever lies above it.
    if (overrideSorting) return true;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 ref, ScreenMatchMode mode, float match) {
    // Stops division by zero and log2 of zero, and keeps the scale non-zero for UpdateLayout,
    // which divides by it.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (mode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
        float m = std::clamp(match, 0.0f, 1.0f);
        // Ratios of 2 and 0.5 with m = 0.5 have logs 1 and -1, which blend to 0 and give scale 1;
        // a plain average would give 1.25.
        return std::pow(2.0f, Lerp(std::log2(sx), std::log2(sy), m));
    }
    }
    return 1;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 ref, ScreenMatchMode mode, float match, float landscapeHeight) {
    const float base = ScaleFor(screen, ref, mode, match);
    if (landscapeHeight <= 0 || screen.x <= screen.y || ref.x <= 0 || ref.y <= 0) return base;
    constexpr float kWide = 4.0f / 3.0f;
    const float t = std::clamp((screen.x / screen.y - 1.0f) / (kWide - 1.0f), 0.0f, 1.0f);
    const float height = Lerp(ref.y, std::min(ref.y, landscapeHeight), t);
    // With reference 720x1280, Expand, landscapeHeight 960 and a 1200x900 window, base is 0.703, t
    // is 1 and height is 960, so the result is min(1.667, 0.9375) = 0.9375.
    return std::max(base, std::min(screen.x / ref.x, screen.y / height));
}

float Canvas::scaleFactor() const {
    // A nested canvas inherits its root's scale.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c->scaleFactor();
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, referenceResolution,
                    screenMatchMode, matchWidthOrHeight);
}

void Canvas::Awake() {
    if (!rectTransform()) Log::Error("Canvas on '" + gameObject()->name() + "' needs a RectTransform");
    EventSystem::Ensure();
    UpdateLayout();
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    bool nested = false;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) nested = true;
    if (nested) return;  // laid out by its parent like any rectangle
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 0.5f});
    // A 360x1280 window with the default settings gives s = 0.5 and a 720x2560 rectangle, which
    // scaled by 0.5 fills the window.
    rt->setSizeDelta({w / s, h / s});
    rt->setLocalScale({s, s, 1});
    Vec3 lp = rt->localPosition();
    if (rt->parent()) return;
    rt->setLocalPosition({w / 2, h / 2, lp.z});
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled()) c->UpdateLayout();
}

}  // namespace engine
