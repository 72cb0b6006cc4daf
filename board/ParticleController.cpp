/*
 * Plays an effect on an object from a pool found by template name, made on first use, and
 * deactivates it once the duration has passed.
 */
#include "board/ParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace {
engine::Routine DeactivateLater(engine::GameObject* go, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    go->SetActive(false);
}
}  // namespace

void ParticleController::Play(const std::string& templateName, const engine::ObjectPool::Factory& particle,
                              engine::Vec3 position, float duration) {
    // Counted before the checks, so a request without a template counts too.
    ++playedCount;
    if (!particle) return;
    engine::ObjectPool* pool = engine::ObjectPool::Find(templateName);
    if (!pool) pool = engine::ObjectPool::Create(templateName, particle, 1, true, nullptr);
    engine::GameObject* go = pool->Get();
    if (!go) return;
    go->transform()->setPosition(position);
    // A pooled object may still carry particles from its last play, so each system restarts empty.
    for (auto* system : go->GetComponentsInChildren<engine::ParticleSystem>()) {
        system->Stop(true);
        system->Clear();
        system->Play();
    }
    StartRoutine(DeactivateLater(go, duration));
}
