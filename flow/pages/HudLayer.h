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

private:
    struct Node {
        engine::RectTransform* rect;
        engine::Vec2 position, size;
    };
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
};
