#pragma once
// A bottle of the prototype: a rectangle mesh whose water the layer shader draws, with amounts
// measured as areas and the surface worked out for the rectangle tilted by its pivot. A pour only
// marks the two bottles busy; the water does not move.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "prototype/WaterPuzzle1Types.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace WaterPuzzle1 {

class WaterBottle : public engine::Component {
public:
    // Set on the bottle template.
    engine::Transform* pivot = nullptr;  // its rotation tilts the bottle

    engine::SpriteRenderer* rend = nullptr;
    engine::Vec2 size{0, 0};  // width w and height h of the mesh
    engine::Vec3 originPos{0, 0, 0};
    std::vector<WaterLayer> layers;
    bool acting = false;                // pouring
    std::vector<WaterBottle*> filling;  // bottles pouring into this one
    std::array<int, 4> colorProperties{};
    std::array<int, 4> heightProperties{};
    // How far each layer's surface lies below the rectangle's centre (negative above it), as
    // last worked out by UpdateMatHeight.
    std::array<float, 4> surfaceDepths{};
    static int EdgeWidth();

    float totalAmount() const;
    float capacity() const { return size.x * size.y; }
    bool isFull() const;
    bool isEmpty() const { return layers.empty(); }
    const WaterLayer& top() const { return layers.back(); }  // not on an empty bottle

    void Start() override;
    void Update() override;

    void UpdateMatColor();
    void UpdateMatHeight();
    // The tilt (radians) at which the water reaches the rim.
    float GetRotation() const;
    void UpdateRotation();
    void MoveWaterTo(WaterBottle* to);

    // The surface depth below the centre of a w x h rectangle tilted by theta radians holding
    // the area amount of water.
    static float SurfaceDepth(float w, float h, float theta, float amount);
};

}  // namespace WaterPuzzle1
