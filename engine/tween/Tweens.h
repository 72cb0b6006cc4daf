#pragma once
// The tween library's front door: generic tweens of a value through a getter and a setter,
// sequences, delayed calls, and the operations on all tweens of a target.
//   Tweens::To([&] { return capacity; }, [&](float v) { capacity = v; }, 4.0f, 0.5f)
//       ->SetTarget(this)->SetEase(Ease::InOutQuad);
// Shortcuts on Transform are in TransformTweens.h.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Tweens {
public:
    // A tween from the getter's value (read when it starts) to endValue over `duration` seconds;
    // `target` is the key for Kill(target) (as SetTarget).
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration, const void* target = nullptr);
    static TweenPtr To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                       float duration, const void* target = nullptr);
    static TweenPtr To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                       float duration, const void* target = nullptr);
    static TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                       float duration, const void* target = nullptr);

    // An empty sequence, playing. Fill it before the next Tick: it starts then, and a sequence
    // that starts empty is complete at once.
    static SequencePtr Sequence();
    // Calls `callback` once after `delay` seconds (of unscaled time when ignoreTimeScale).
    static SequencePtr DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = false);

    // Kills every tween and sequence (not inside another sequence) whose target this is; with
    // complete, they jump to their end first. Tweens inside sequences are left to their sequence
    // (a kept sequence must still play whole when it is restarted). Returns how many were killed.
    static int Kill(const void* target, bool complete = false);
    // For a target that is going away (a destroyed object's transform): kills its tweens as Kill
    // does and also every tween with this target inside a sequence (the sequence plays on without
    // it), so that nothing writes to freed memory. Returns how many were killed.
    static int ReleaseTarget(const void* target);
    static int KillById(const std::string& id, bool complete = false);
    static void KillAll(bool complete = false);
    static void PauseAll();
    static void PlayAll();
    // A tween or sequence with this target is active and not complete.
    static bool IsTweening(const void* target);
    static int ActiveCount();

    // Makes a tween of any kind and registers it with the manager (used by the shortcuts).
    template <typename T, typename... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto tween = std::make_shared<T>(TweenKey{}, std::forward<Args>(args)...);
        Register(tween);
        return tween;
    }
    // A killed tween, returned for bad input so that callers can chain on it harmlessly.
    static TweenPtr Inert();

private:
    static void Register(TweenPtr tween);
};

}  // namespace engine
