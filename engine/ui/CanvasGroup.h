#pragma once
// Fades and gates a whole UI subtree: alpha multiplies every graphic under it, interactable
// false makes its selectables ignore clicks, blocksRaycasts false lets pointers pass through to
// what lies below. Groups multiply down the tree unless ignoreParentGroups is set.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// A grey-out effect: factor 0 leaves colours, 1 turns every graphic under it fully grey.
class UIGrey : public Component {
public:
    float factor = 1;
};

// Clips the graphics under it to its rectangle (drawing and pointer hits), as a scroll view's
// viewport does.
class RectMask2D : public Component {};

}  // namespace engine
