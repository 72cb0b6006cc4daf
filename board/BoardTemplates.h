#pragma once
// Templates of the board's pooled objects: bottle, stream, pipe and the two particle effects.
// Each call builds one object tree and wires its fields, as a prefab would.
namespace engine {
class GameObject;
}

namespace BoardTemplates {
engine::GameObject* MakeBottle();
engine::GameObject* MakeSpout();
engine::GameObject* MakePipe();
engine::GameObject* MakeTapWall();
// A bottle was filled with one colour; the board is done.
engine::GameObject* MakeCompleteParticle();
engine::GameObject* MakeSettleParticle();
}  // namespace BoardTemplates
