/*
 * Finds a graphic's canvas by walking up the transforms, and tests pointer hits against its
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return AsRect(transform()); }

Canvas* Graphic::canvas() const {
    // Starts at the graphic's own object, so a canvas there counts; disabled ones are passed over.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool Graphic::RaycastHit(Vec2 p) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(p);
}

}  // namespace engine
