#pragma once
// A screen-space canvas. Its object is the root of a UI tree (it needs a RectTransform); the
// canvas covers the window and scales its content from the reference resolution. World
// coordinates under a canvas are window pixels from the bottom-left, the same as pointer
// positions.
//
// Scaling: Expand (the default) picks the scale that fits the whole reference rectangle in the
// window, so a portrait layout never loses its edges on a wide or short window; the extra space
// goes to the longer side. MatchWidthOrHeight blends the width and height ratios in log space
// by matchWidthOrHeight (0 = width, 1 = height); Shrink covers the window with the reference.
// Canvases draw in ascending sortingOrder (creation order among equals); a nested canvas with
// overrideSorting draws as its own layer at its sortingOrder, otherwise it is part of its parent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class ScreenMatchMode { Expand, MatchWidthOrHeight, Shrink };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vec2 referenceResolution{720, 1280};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;

    // True for a canvas that is a drawing layer of its own (a root or an overriding nested one).
    bool isRootCanvas() const;
    // Window pixels per canvas unit.
    float scaleFactor() const;
    static float ScaleFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);
    // The same, grown on a window wider than tall until the reference is only landscapeHeight
    // units tall (0: off): from a square window (the reference height) to 4:3 and wider (that
    // height), never so far that the reference is narrower than the window. A portrait layout's
    // texts stay readable on a short, wide window instead of shrinking with its height.
    static float ScaleFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match, float landscapeHeight);
    RectTransform* rectTransform() const;

    // Fits the canvas rectangle to the window. Called before drawing and before pointer events.
    void UpdateLayout();
    static void UpdateAllLayouts();

    void Awake() override;
};

}  // namespace engine
