#pragma once
// The colour-blind aid on a pour's stream: while the player's switch is on, the symbol of the
// poured colour hangs upright in the middle of the stream's open fall (between the giver's outlet
// and the receiver's mouth), so the water in the air says its colour too. It goes with the stream.
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class StreamColorMark : public engine::Component {
public:
    engine::SpriteRenderer* mark = nullptr;  // a child of the stream
    // World units of the symbol's sprite side.
    static constexpr float kSide = 0.26f;

    // The palette colour poured, and how far below the stream's origin the symbol hangs (a
    // stream that runs upwards, to a receiver above its origin, takes a negative distance).
    void Show(int colorIndex, float below);
    void LateUpdate() override;
    // The stream went back to its pool: the next pour names its own colour.
    void OnDisable() override;

private:
    int colorIndex_ = -1;
    int shownColor_ = -1;
    float below_ = 0;
};
