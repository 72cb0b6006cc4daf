#pragma once
// Base of everything a canvas draws (Image, Text). color is the game's colour; tint is the
// multiplier a Selectable's transition applies on top, so the two never fight.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The canvas this graphic belongs to (nearest enabled canvas above it).
    Canvas* canvas() const;
    // Pointer test in window pixels against the rectangle.
    virtual bool RaycastHit(Vec2 screenPoint) const;
    Color finalColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace engine
