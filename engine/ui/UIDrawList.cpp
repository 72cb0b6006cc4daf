/*
 * Flattens the canvas trees into one list of graphics in drawing order, each with the state
 * inherited from above. BuildUIDrawList runs the layouts first, because clip rectangles are read
 * from world corners, then sorts the layers and walks each one parent first. Inherited is passed
 * down by value, so a branch cannot affect its siblings. GroupsAllowInteraction answers for a
 * single object by climbing instead, without building a list.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    float grey = 0;
    bool clipped = false;
    Rect clip;
};

// Takes the extremes of all corners, so a rotated or mirrored rectangle gives the upright box
// around it.
Rect ScreenBounds(const RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Without overlap the size is clamped to zero: spans 0 to 10 and 20 to 30 give x 20 and width
    // 0, not -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Apply(GameObject* go, Inherited& s) {
    for (auto& c : go->components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            if (g->ignoreParentGroups) {
                // Replaces only the three group values; grey and clipping from above still apply.
                s.alpha = g->alpha;
                s.interactable = g->interactable;
                s.blocks = g->blocksRaycasts;
            } else {
                // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
                s.alpha *= g->alpha;
                s.interactable = s.interactable && g->interactable;
                s.blocks = s.blocks && g->blocksRaycasts;
            }
        } else if (auto* grey = dynamic_cast<UIGrey*>(c.get())) {
            s.grey = std::max(s.grey, std::clamp(grey->factor, 0.0f, 1.0f));
        } else if (dynamic_cast<RectMask2D*>(c.get())) {
            if (auto* rt = AsRect(go->transform())) {
                Rect r = ScreenBounds(*rt);
                s.clip = s.clipped ? Intersect(s.clip, r) : r;
                s.clipped = true;
            }
        }
    }
}

// A parent's graphics come before its children's, so children are drawn on top. An inactive object
// drops its whole subtree. isLayerRoot keeps the layer's own canvas from being skipped by the test
// for nested canvases.
void Walk(GameObject* go, Canvas* layer, Inherited s, std::vector<UIDrawItem>& out, bool isLayerRoot) {
    if (!go->activeSelf() || go->isDestroyed()) return;
    if (!isLayerRoot) {
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;  // its own layer
    }
    // Applied before the object's graphics are listed, so a group, grey or mask also affects
    // graphics on its own object.
    Apply(go, s);
    for (auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            out.push_back({g, layer, s.alpha, s.interactable, s.blocks, s.grey, s.clipped, s.clip});
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), layer, s, out, false);
}

// What the layer root inherits from groups above it (a nested overriding canvas).
Inherited FromAncestors(GameObject* go) {
    std::vector<GameObject*> chain;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) chain.push_back(t->gameObject());
    Inherited s;
    // The chain was collected upwards and is applied from the top down, because ignoreParentGroups
    // must override what lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) Apply(*it, s);
    return s;
}

}  // namespace

std::vector<UIDrawItem> BuildUIDrawList() {
    Canvas::UpdateAllLayouts();
    std::vector<Canvas*> layers;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) layers.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(layers.begin(), layers.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UIDrawItem> out;
    for (Canvas* layer : layers) Walk(layer->gameObject(), layer, FromAncestors(layer->gameObject()), out, true);
    return out;
}

bool GroupsAllowInteraction(const GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
                // Tested before ignoreParentGroups: a group that ignores its parents can still
                // forbid interaction itself, and otherwise ends the climb.
                if (!g->interactable) return false;
                if (g->ignoreParentGroups) return true;
            }
    return true;
}

}  // namespace engine
