#pragma once
// The two particle-effect templates of the pour animation: played where a bottle has just been
// filled with one colour, and when the whole board is done. A template builds the effect's
// object tree under the given parent.
#include <functional>

namespace engine {
class GameObject;
}

struct ParticleDefine {
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;
    Template completeParticle;
    Template settleParticle;
};
