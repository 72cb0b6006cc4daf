#pragma once
// The scene "Prototype": the earlier, self-contained form of the puzzle. It shows a freshly
// generated arrangement of the puzzle generator in tilting rectangle bottles.
#include <memory>

#include "prototype/PuzzleDatabase1.h"

namespace engine {
class GameObject;
}

namespace PrototypeScene {

inline constexpr const char* kName = "Prototype";
inline constexpr int kFullBottles = 5;
inline constexpr int kEmptyBottles = 2;
// The bottle rectangle: four generator units (0.5 each) fill it.
inline constexpr float kBottleWidth = 0.8f;
inline constexpr float kBottleHeight = 2.5f;

// The puzzle asset with one generated arrangement.
std::shared_ptr<WaterPuzzle1::PuzzleDatabase1> GeneratedDatabase();
// The bottle template: a touchable root, a pivot at the centre and the water mesh on it.
engine::GameObject* MakeBottle();
// The scene file: camera, board and touch area.
void Build();

}  // namespace PrototypeScene
