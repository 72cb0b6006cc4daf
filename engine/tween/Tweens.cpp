/*
 * Builds tweens and sequences, registers them through Create, and applies bulk operations to those
 * that are running. No state lives here: the bulk calls walk a copied list of active top-level
 * tweens from TweenManager, so callbacks may kill or add tweens without disturbing the walk. Bad
 * input gives an already killed tween instead of null, which keeps call chains valid.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

template <typename T>
TweenPtr MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    // Calling an empty std::function throws, so both are checked before a tween can hold them. The
    // To overloads call SetTarget on the result at once, so this path must return a real object
    // too.
    if (!getter || !setter) {
        Log::Error("Tweens To: a getter and a setter are needed");
        return Tweens::Inert();
    }
    return Tweens::Create<PropertyTween<T>>(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration, const void* target) {
    return MakeTo<float>(std::move(getter), std::move(setter), endValue, duration)->SetTarget(target);
}

TweenPtr Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                    float duration, const void* target) {
    return MakeTo<Vec2>(std::move(getter), std::move(setter), endValue, duration)->SetTarget(target);
}

TweenPtr Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                    float duration, const void* target) {
    return MakeTo<Vec3>(std::move(getter), std::move(setter), endValue, duration)->SetTarget(target);
}

TweenPtr Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration, const void* target) {
    return MakeTo<Color>(std::move(getter), std::move(setter), endValue, duration)->SetTarget(target);
}

void Tweens::Register(TweenPtr tween) { TweenManager::Instance().Register(std::move(tween)); }

// The engine:: prefix is needed because inside this class the plain name finds this function, not
// the type.
SequencePtr Tweens::Sequence() { return Create<engine::Sequence>(); }

SequencePtr Tweens::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    SequencePtr s = Create<engine::Sequence>();
    // The interval comes first so that the callback sits at its end: a delay of 2 puts it 2
    // seconds in.
    s->AppendInterval(delay)->AppendCallback(std::move(callback))->SetUpdate(ignoreTimeScale);
    return s;
}

TweenPtr Tweens::Inert() {
    TweenPtr t = Create<engine::Sequence>();
    t->KillNow(false);
    return t;
}

int Tweens::Kill(const void* target, bool complete) {
    int killed = 0;
    for (const TweenPtr& t : TweenManager::Instance().ActiveTweensOn(target)) {
        if (!t->IsActive()) continue;  // went with an earlier one's callbacks
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int Tweens::ReleaseTarget(const void* target) {
    int killed = 0;
    // Walks every active tween, not just those on target, because a sequence keyed to something
    // else may hold tweens on it.
    for (const TweenPtr& t : TweenManager::Instance().ActiveTweens()) {
        if (!t->IsActive()) continue;
        if (t->target_ == target) {
            t->Kill();
            ++killed;
        } else {
            Tween::BusyScope busy(*t);
            killed += t->KillOwnedOn(target);
        }
    }
    return killed;
}

int Tweens::KillById(const std::string& id, bool complete) {
    int killed = 0;
    for (const TweenPtr& t : TweenManager::Instance().ActiveTweens()) {
        // Activity is tested again here because an earlier Kill in this loop may have ended this
        // one through a callback.
        if (!t->IsActive() || t->id_ != id) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

void Tweens::KillAll(bool complete) {
    for (const TweenPtr& t : TweenManager::Instance().ActiveTweens()) t->Kill(complete);
}

void Tweens::PauseAll() {
    for (const TweenPtr& t : TweenManager::Instance().ActiveTweens()) t->Pause();
}

void Tweens::PlayAll() {
    for (const TweenPtr& t : TweenManager::Instance().ActiveTweens()) t->Play();
}

bool Tweens::IsTweening(const void* target) {
    // A tween can be complete yet still active, so being in the list is not enough.
    for (const TweenPtr& t : TweenManager::Instance().ActiveTweensOn(target))
        if (!t->IsComplete()) return true;
    return false;
}

int Tweens::ActiveCount() { return TweenManager::Instance().ActiveCount(); }

}  // namespace engine
