#pragma once
// The prototype's board: lays the first arrangement of its puzzle asset out in a row and takes
// touches (select a bottle, then touch where to pour).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "prototype/PuzzleDatabase1.h"

namespace engine {
class GameObject;
}

namespace WaterPuzzle1 {

class WaterBottle;

class PuzzleGame : public engine::Component, public engine::IPointerClickHandler {
public:
    // Set on the scene object.
    engine::Vec2 gameArea{6, 0};  // x: the width over which the bottles are spread
    std::function<engine::GameObject*()> bottlePrefab;
    std::shared_ptr<const PuzzleDatabase1> _database1;

    std::vector<WaterBottle*> bottles;
    WaterBottle* selectedBottle = nullptr;
    WaterBottle* targetBottle = nullptr;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // The touch on one bottle, as a ray hit hands it over.
    void Touch(WaterBottle* t);
    static bool CanMove(const WaterBottle& from, const WaterBottle& to);
};

}  // namespace WaterPuzzle1
