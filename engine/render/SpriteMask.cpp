#include "engine/render/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool SpriteMask::Reaches(const SpriteRenderer& r) const {
    if (!sprite || !isActiveAndEnabled() || r.maskInteraction == SpriteMaskInteraction::None) return false;
    if (isCustomRangeActive && !(r.sortingOrder > backSortingOrder && r.sortingOrder <= frontSortingOrder)) return false;
    Transform* scope = transform()->parent();
    return !scope || r.transform()->IsChildOf(scope);
}

}  // namespace engine
