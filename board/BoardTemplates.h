#pragma once
// Templates of the board's pooled objects: bottle, stream and pipe. Each call builds one object
// tree and wires its fields, as a prefab would.
namespace engine {
class GameObject;
}

namespace BoardTemplates {
engine::GameObject* MakeBottle();
engine::GameObject* MakeSpout();
engine::GameObject* MakePipe();
engine::GameObject* MakeTapWall();
}  // namespace BoardTemplates
