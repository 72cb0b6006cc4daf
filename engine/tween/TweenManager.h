#pragma once
// Owns and advances every running tween. The frame loop calls Tick once per frame (after the
// routines): game-time tweens advance by Time::deltaTime(), independent ones by
// Time::unscaledDeltaTime(). Tweens made during a Tick (by a callback) take their first step on
// the next frame; tweens made elsewhere during the frame (in Update, say) step in this frame's
// Tick. Killing any tween from a callback during Tick is safe.
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Instance();

    void Tick();
    // Tweens not inside a sequence that are still active.
    int ActiveCount() const;
    // Kills every tween without callbacks and forgets them (tests, engine reset).
    void Clear();

    // Called by Tweens::Create for every new tween.
    void Register(TweenPtr tween);
    // Active tweens not inside a sequence, oldest first (a copy: safe to kill while walking it).
    std::vector<TweenPtr> ActiveTweens() const;
    // The same, restricted to one target.
    std::vector<TweenPtr> ActiveTweensOn(const void* target) const;

private:
    TweenManager() = default;
    void Compact();

    std::vector<TweenPtr> tweens_;
    bool ticking_ = false;
};

}  // namespace engine
