#pragma once
// The bubbles inside a bottle's water: a few small bubbles that rise from the floor and start
// again at the floor once they pass the top; the bottle's bubble mask hides them above the water.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class BubbleRise : public engine::Component {
public:
    struct Bubble {
        engine::SpriteRenderer* sprite = nullptr;
        float x = 0, y = 0;    // local place
        float speed = 0.3f;    // units per second
        float phase = 0;       // of the sideways wobble
    };
    std::vector<Bubble> bubbles;
    float floorY = -1.0f, topY = 1.0f;
    float halfWidth = 0.12f;

    void Add(engine::SpriteRenderer* sprite);
    void Update() override;

private:
    static void Place(const Bubble& b);
    float pending_ = 0;  // seconds since the bubbles last moved
};
