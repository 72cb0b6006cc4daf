#pragma once
// The picture behind the board: the record's selected background on the first frame, and
// whatever the shop selects later. The picture keeps its proportions and grows to cover the view:
// bars at the sides would show the clear colour, where dark water and empty glass vanish.
#include <string>

#include "engine/core/Math.h"
#include "flow/core/Singleton.h"

namespace engine {
class SpriteRenderer;
}

class BgController : public Singleton<BgController> {
public:
    engine::SpriteRenderer* image = nullptr;  // the picture on this object

    void Awake() override;
    void Start() override;
    // Keeps the picture covering the whole camera view at any window shape and board zoom.
    void LateUpdate() override;

    // Looks the background up by name in the level database; an unknown name changes nothing.
    // Its sprite is shown when it has one; the drawing mode becomes sliced for a sliced
    // background and tiled otherwise (a simple background is drawn tiled).
    void ChangeSprite(const std::string& bgId);
    void DoAnimHeight(float /*height*/, float /*duration*/) {}

private:
    engine::Vec2 baseSize_{};
};
