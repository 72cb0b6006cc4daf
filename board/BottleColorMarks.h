#pragma once
// The colour-blind aid on one bottle: while the player's switch is on, a symbol of its colour sits
// on every water slot whose colour shows (a hidden colour keeps its question mark and gets none).
// Each symbol stays upright at the middle of the part of the bottle's inner column that its slot
// covers, so it follows the water as it rises, drains and tilts, and it shrinks to fit a thin
// slot; a slot too thin to hold a readable symbol shows none.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class BottleController;

class BottleColorMarks : public engine::Component {
public:
    BottleController* bottle = nullptr;
    // One renderer per water slot, bottom first (children of the bottle).
    std::array<engine::SpriteRenderer*, 4> marks{};
    // The inner column the symbols keep to, in the bottle's units: narrower than the narrowest
    // skin, from the floor to the lip.
    float columnHalfWidth = 0.18f;
    float floorY = -1.08f;
    float lipY = 1.04f;
    // A marker over the middle of the glass (the padlock): while it shows, symbols keep below it.
    engine::GameObject* cover = nullptr;
    float coverBottomY = -0.28f;

    // World units of a symbol's sprite side at most, and the least a slot may show.
    static constexpr float kLargest = 0.36f;
    static constexpr float kSmallest = 0.08f;
    // Share of the slot's height a symbol may take (the column is narrower than the water already).
    static constexpr float kFill = 0.8f;

    void LateUpdate() override;

private:
    std::array<int, 4> shownColor_{-1, -1, -1, -1};
};
