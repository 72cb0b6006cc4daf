#pragma once
// Plays pooled particle effects: a bottle completed, the board done.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "flow/core/Singleton.h"

class ParticleController : public Singleton<ParticleController> {
public:
    // Templates of the two effects; set by whoever builds the scene.
    engine::ObjectPool::Factory completeParticle;
    engine::ObjectPool::Factory settleParticle;

    void Play(const std::string& templateName, const engine::ObjectPool::Factory& particle, engine::Vec3 position,
              float duration);
    void PlayComplete(engine::Vec3 position, float duration) { Play("completeParticle", completeParticle, position, duration); }
    void PlaySettle(engine::Vec3 position, float duration) { Play("settleParticle", settleParticle, position, duration); }
    // Effects played so far (for tests and the debug console).
    int playedCount = 0;
};
