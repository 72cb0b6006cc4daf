#pragma once
// The template of the resource "AdsDummyCanvas": the simulated-advert overlay with its panels,
// buttons and blocker, wired to its AdsDummyController.
namespace engine {
class GameObject;
}

namespace Quorlen::Tools {

// Builds a new overlay in the active scene and brings it to life (its controller's set-up runs
// then, with every field in place).
engine::GameObject* InstantiateAdsDummyCanvas();

}  // namespace Quorlen::Tools
