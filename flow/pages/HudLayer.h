#pragma once
// On the main page's root: lays the page out at the HUD's own scale (HudScale). On a short, wide
// window every widget's offset and size and every label's font size grow by the HUD's factor over
// the page canvas, so labels stay readable and are drawn at their real size (crisp, not a magnified
// picture), while anchored widgets keep to the window's edges. The other pages keep the plain fit.
// Checked every frame, as the window may change shape; the layout is only rewritten on a change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class HudLayer : public engine::Component {
public:
    void LateUpdate() override { Apply(); }
    void Apply();
    // The factor the layout is drawn at now (1: as authored).
    float appliedFactor() const { return applied_; }
    // A new authored place for a widget the page arranges itself, in the layout's units; it
    // stays the widget's place when the factor changes.
    void Place(engine::RectTransform* rect, engine::Vec2 position);
    // A line of text that sits between the button columns where it fits, and at `narrow` (below
    // the columns) on a window too narrow for `width` layout units between them.
    void PlaceWhenNarrow(engine::RectTransform* rect, engine::Vec2 narrow, float width);
    // The width between the button columns, in the layout's units.
    float RoomBetweenColumns() const { return RoomAt(applied_); }

private:
    struct Node {
        engine::RectTransform* rect;
        engine::Vec2 position, size;
    };
    struct NarrowPlace {
        engine::RectTransform* rect;
        engine::Vec2 narrow;
        float width;
    };
    engine::Vec2 PositionOf(const Node& n) const;
    float RoomAt(float factor) const;
    std::vector<NarrowPlace> narrowPlaces_;
    struct Label {
        engine::Text* text;
        float size, minSize, outline;
    };
    struct Picture {
        engine::Image* image;
        float pixelsPerUnit;  // the multiplier: a sliced picture's borders grow with the layout
    };
    void Capture();
    std::vector<Picture> pictures_;

    std::vector<Node> nodes_;
    std::vector<Label> labels_;
    bool captured_ = false;
    float applied_ = 1.0f;
    float appliedRoom_ = -1.0f;
};
