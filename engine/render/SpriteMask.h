#pragma once
// A sprite mask: its sprite's shape (pixels above alphaCutoff) limits where masked sprite
// renderers draw. A mask reaches the masked renderers under its parent object (the whole scene
// for a mask without parent), so each bottle's masks clip only that bottle's wave and bubbles.
// With isCustomRangeActive it reaches only renderers whose sortingOrder lies in
// (backSortingOrder, frontSortingOrder]. Several masks reaching one renderer add up.
#include "engine/core/Component.h"

namespace engine {

class Sprite;
class SpriteRenderer;

class SpriteMask : public Component {
public:
    const Sprite* sprite = nullptr;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    bool Reaches(const SpriteRenderer& renderer) const;
};

}  // namespace engine
