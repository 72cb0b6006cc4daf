#pragma once
// Carries a bottle's view state (the layer colours and heights, wave colour, tap frame, skin and
// cap names, marker visibility) into its renderers once a frame, after the model and the pour
// animation have moved.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine
class BottleController;

class BottleLook : public engine::Component {
public:
    BottleController* bottle = nullptr;
    engine::SpriteRenderer* water = nullptr;
    engine::SpriteRenderer* glass = nullptr;
    engine::SpriteRenderer* wave = nullptr;
    engine::SpriteMask* waveMask = nullptr;  // clips the wave to the water body
    engine::SpriteRenderer* cap = nullptr;
    engine::SpriteRenderer* tap = nullptr;
    std::array<const engine::Sprite*, 4> tapSprites{};

    void LateUpdate() override;

    // Added to every sorting order of the bottle while it flies to pour and back, so that no
    // neighbour's glass or cap draws over it.
    static constexpr int kFlightOrderLift = 100;

private:
    void LiftForFlight(bool lifted);
    bool lifted_ = false;
    std::string shownSkin_, shownCap_;
    int shownTapFrame_ = -1;
};
