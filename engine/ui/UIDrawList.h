#pragma once
// The canvases' drawing order with what each graphic inherits from above it: canvas group
// alpha, interactable and raycast blocking, grey-out and clipping. Drawing walks it forwards,
// pointer hits walk it backwards, so both always agree on what is on top.
#include <vector>

#include "engine/render/SpriteMesh.h"

namespace engine {

class Graphic;
class Canvas;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;   // the drawing layer it belongs to
    float alpha = 1;            // product of the canvas groups above it
    bool interactable = true;
    bool blocksRaycasts = true;
    float grey = 0;             // strongest UIGrey above it
    bool clipped = false;       // under a RectMask2D
    Rect clip;                  // window pixels, when clipped
};

// Lays every canvas out for the current window size, then lists its graphics.
std::vector<UIDrawItem> BuildUIDrawList();

// Interactable state of an object: false when a CanvasGroup above it says so.
bool GroupsAllowInteraction(const class GameObject* go);

}  // namespace engine
