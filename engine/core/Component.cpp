/*
 * Guards component state changes and hands lifecycle hooks to Engine and routines to
 * RoutineScheduler, with the component itself as the owner key.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before notifying, because CallAwakeAndEnable reads it; under an inactive object only
    // the flag changes, and activation acts on it later.
    enabled_ = on;
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
    Engine::Get().NotifyEnabledChanged(this, on);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

}  // namespace engine
