#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/AmbientClock.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Register(TweenPtr tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Tick() {
    if (ticking_) return;
    ticking_ = true;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens registered by callbacks land past `count` and wait for the next frame. The vector
    // may grow meanwhile, so index it afresh each time; entries are removed only in Compact.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t->killed_ || t->owned_) continue;
        double dt = t->independent_ ? unscaled : scaled;
        if (t->ambient_ && t->playing_) {
            t->ambientPending_ += dt;
            if (!AmbientClock::StepsThisFrame(t->independent_)) continue;
            dt = t->ambientPending_;
            t->ambientPending_ = 0;
        }
        t->Step(dt);
    }
    ticking_ = false;
    Compact();
}

void TweenManager::Compact() {
    std::vector<TweenPtr> gone;
    auto keep = std::stable_partition(tweens_.begin(), tweens_.end(),
                                      [](const TweenPtr& t) { return !t->killed_ && !t->owned_; });
    gone.assign(std::make_move_iterator(keep), std::make_move_iterator(tweens_.end()));
    tweens_.erase(keep, tweens_.end());
    // `gone` is destroyed here, after the list is consistent again: a destructor that makes
    // tweens finds a sane manager.
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenPtr& t) { return !t->killed_ && !t->owned_; }));
}

std::vector<TweenPtr> TweenManager::ActiveTweens() const {
    std::vector<TweenPtr> out;
    out.reserve(tweens_.size());
    for (const TweenPtr& t : tweens_)
        if (!t->killed_ && !t->owned_) out.push_back(t);
    return out;
}

std::vector<TweenPtr> TweenManager::ActiveTweensOn(const void* target) const {
    std::vector<TweenPtr> out;
    for (const TweenPtr& t : tweens_)
        if (!t->killed_ && !t->owned_ && t->target_ == target) out.push_back(t);
    return out;
}

void TweenManager::Clear() {
    std::vector<TweenPtr> all = tweens_;
    for (const TweenPtr& t : all)
        if (!t->owned_) t->KillNow(false);
    if (!ticking_) {
        tweens_.clear();
    }
    // During a Tick the killed entries are dropped by its Compact.
}

}  // namespace engine
