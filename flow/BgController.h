#pragma once
// The picture behind the board: the record's selected background on the first frame, and
// whatever the shop selects later.
#include <string>

#include "flow/core/Singleton.h"

namespace engine {
class SpriteRenderer;
}

class BgController : public Singleton<BgController> {
public:
    engine::SpriteRenderer* image = nullptr;  // the picture on this object

    void Awake() override;
    void Start() override;

    // Looks the background up by name in the level database; an unknown name changes nothing.
    // Its sprite is shown when it has one; the drawing mode becomes sliced for a sliced
    // background and tiled otherwise (a simple background is drawn tiled).
    void ChangeSprite(const std::string& bgId);
    void DoAnimHeight(float /*height*/, float /*duration*/) {}
};
