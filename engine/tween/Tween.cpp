#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"

namespace engine {

using tween_detail::kTimeEpsilon;

Tween::Tween(double duration) {
    // Written as a negated comparison so that NaN is caught along with negative values.
    if (!(duration >= 0)) {
        Log::Warning("Tween: invalid duration " + std::to_string(duration) + ", using 0");
        duration = 0;
    }
    duration_ = duration;
}

Tween::~Tween() = default;

// Busy scope ------------------------------------------------------------------------------------

Tween::BusyScope::BusyScope(Tween& tween) : root_(tween.Root()->shared_from_this()) { ++root_->busy_; }

// The sweep starts at the root because the count is kept there for the whole tree. root_ is
// released after this body, so the root outlives its own sweep.
Tween::BusyScope::~BusyScope() {
    if (--root_->busy_ == 0) root_->SweepReleases();
}

Tween* Tween::Root() {
    Tween* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Tween::SweepReleases() {
    if (killed_ && !released_) {
        // Set first, so the functions are released once even if their destructors lead back here.
        released_ = true;
        ReleaseFunctions();
    }
}

void Tween::ReleaseFunctions() {
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
    onKill_ = nullptr;
}

void Tween::Invoke(const char* where, const TweenCallback& callback) {
    if (callback) SafeInvoke(where, callback);
}

double Tween::FullDuration() const {
    // With loops_ at -1 the product below would be negative; infinity keeps comparisons against
    // the end false.
    if (Endless()) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

// Settings ------------------------------------------------------------------------------------

TweenPtr Tween::SetEase(Ease ease) {
    if (!killed_) ease_ = ease;
    return Self();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (killed_) return Self();
    if (started_ || owned_) {
        Log::Warning("Tween SetDelay: the tween has already started or is in a sequence");
        return Self();
    }
    if (!(seconds >= 0)) {
        Log::Warning("Tween SetDelay: invalid delay " + std::to_string(seconds) + ", using 0");
        seconds = 0;
    }
    delay_ = seconds;
    // delayLeft_ is what Step counts down; delay_ keeps the full value for Restart and Rewind.
    delayLeft_ = seconds;
    return Self();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (killed_) return Self();
    if (started_ || owned_) {
        Log::Warning("Tween SetLoops: the tween has already started or is in a sequence");
        return Self();
    }
    // Any negative count becomes -1, and 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return Self();
}

TweenPtr Tween::SetRelative(bool relative) {
    if (killed_) return Self();
    // Unlike delay and loops, this may still change inside a sequence, as long as the tween has
    // not started.
    if (started_) {
        Log::Warning("Tween SetRelative: the tween has already started");
        return Self();
    }
    relative_ = relative;
    return Self();
}

TweenPtr Tween::SetUpdate(bool independentUpdate) {
    if (!killed_) independent_ = independentUpdate;
    return Self();
}

TweenPtr Tween::SetAmbient(bool ambient) {
    if (!killed_) ambient_ = ambient;
    return Self();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    if (!killed_) autoKill_ = autoKill;
    return Self();
}

TweenPtr Tween::SetTarget(const void* target) {
    if (!killed_) target_ = target;
    return Self();
}

TweenPtr Tween::SetId(std::string id) {
    if (!killed_) id_ = std::move(id);
    return Self();
}

TweenPtr Tween::SetId(int id) { return SetId(std::to_string(id)); }

TweenPtr Tween::From(bool /*relative*/) {
    if (!killed_) Log::Warning("Tween From: only property tweens can play from a value");
    return Self();
}

TweenPtr Tween::OnStart(TweenCallback callback) {
    if (!killed_) onStart_ = std::move(callback);
    return Self();
}

TweenPtr Tween::OnUpdate(TweenCallback callback) {
    if (!killed_) onUpdate_ = std::move(callback);
    return Self();
}

TweenPtr Tween::OnComplete(TweenCallback callback) {
    if (!killed_) onComplete_ = std::move(callback);
    return Self();
}

TweenPtr Tween::OnKill(TweenCallback callback) {
    if (!killed_) onKill_ = std::move(callback);
    return Self();
}

// Controls ------------------------------------------------------------------------------------

void Tween::Play() {
    if (!killed_ && !owned_) playing_ = true;
}

void Tween::Pause() {
    if (!killed_ && !owned_) playing_ = false;
}

void Tween::TogglePause() {
    if (!killed_ && !owned_) playing_ = !playing_;
}

void Tween::Restart(bool includeDelay) {
    if (killed_ || owned_) return;
    BusyScope busy(*this);
    // A Step or Complete further up the stack holds the old number and stops when it sees the
    // change, so it cannot overwrite the state reset here.
    ++generation_;
    elapsed_ = 0;
    complete_ = false;
    playing_ = true;
    delayLeft_ = includeDelay ? delay_ : 0;
    // Before the first start there are no captured values to go back to.
    if (started_) ResetToStart();
}

void Tween::Rewind(bool includeDelay) {
    if (killed_ || owned_) return;
    BusyScope busy(*this);
    ++generation_;
    elapsed_ = 0;
    complete_ = false;
    playing_ = false;
    delayLeft_ = includeDelay ? delay_ : 0;
    if (started_) ResetToStart();
}

void Tween::Complete() {
    if (killed_ || owned_ || complete_ || Endless()) return;
    BusyScope busy(*this);
    // Bumped and kept: a Step that is under way stops, while this call can still tell whether a
    // callback restarts the tween.
    const std::uint64_t generation = ++generation_;
    delayLeft_ = 0;
    if (!StartUp(generation)) return;
    elapsed_ = FullDuration();
    Render(elapsed_);
    if (killed_ || generation != generation_) return;
    Invoke("Tween OnUpdate", onUpdate_);
    if (killed_ || generation != generation_) return;
    Finish(generation);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    BusyScope busy(*this);
    if (complete && !owned_) Complete();
    // Complete may already have killed the tween through auto-kill, and OnKill must fire only
    // once.
    if (!killed_) KillNow(true);
}

void Tween::KillNow(bool fireCallbacks) {
    if (killed_) return;
    // The functions are dropped when the outermost call on this tree returns: not while the
    // owned tweens are being killed, nor while a callback of this tree is running.
    BusyScope busy(*this);
    // Set before the owned tweens and OnKill run, so a Kill from one of those callbacks returns at
    // once.
    killed_ = true;
    playing_ = false;
    ++generation_;
    KillOwned(fireCallbacks);
    if (fireCallbacks) Invoke("Tween OnKill", onKill_);
}

// Queries -------------------------------------------------------------------------------------

bool Tween::IsPlaying() const {
    if (killed_) return false;
    if (owned_) {
        const Tween* t = this;
        while (t->parent_) t = t->parent_;
        // An owned tween plays when its outermost sequence does; with no parent left it counts as
        // stopped.
        return t != this && t->IsPlaying();
    }
    return playing_ && !complete_;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= 0) return static_cast<float>(elapsed_);
    // At the very end fmod would give 0: with 3 loops of 2 s, 6 s reports 2, while 5 s reports 1.
    if (!Endless() && elapsed_ >= FullDuration()) return static_cast<float>(duration_);
    return static_cast<float>(std::fmod(elapsed_, duration_));
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(duration_);
    return Endless() ? -1.0f : static_cast<float>(FullDuration());
}

int Tween::CompletedLoops() const {
    // A zero duration would divide by zero below, so completion alone decides the count.
    if (duration_ <= 0) return complete_ ? std::max(1, loops_) : 0;
    if (!Endless() && elapsed_ >= FullDuration()) return loops_;
    return static_cast<int>(std::floor(elapsed_ / duration_));
}

// Frame step ----------------------------------------------------------------------------------

bool Tween::StartUp(std::uint64_t generation) {
    if (started_) return true;
    // Set before Capture, so the start values are never read a second time, even if reading them
    // fails.
    started_ = true;
    if (!Capture()) return false;
    Invoke("Tween OnStart", onStart_);
    return !killed_ && generation == generation_;
}

void Tween::Step(double dt) {
    if (killed_ || owned_ || !playing_ || complete_) return;
    BusyScope busy(*this);
    const std::uint64_t generation = generation_;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTimeEpsilon) return;
        // The part of the frame past the delay is played: with 0.01 s left and a step of 0.016,
        // the tween advances 0.006. A remainder within the tolerance gives 0.
        dt = std::max(0.0, -delayLeft_);
        delayLeft_ = 0;
    }
    if (!StartUp(generation)) return;

    const bool endless = Endless();
    const double full = FullDuration();
    double next = elapsed_ + dt;
    // Snaps to the exact end, so summed frame times falling just short do not cost another frame.
    if (!endless && next >= full - kTimeEpsilon) next = full;
    elapsed_ = next;
    Render(elapsed_);
    if (killed_ || generation != generation_) return;
    Invoke("Tween OnUpdate", onUpdate_);
    if (killed_ || generation != generation_) return;
    if (!endless && elapsed_ >= full) Finish(generation);
}

void Tween::Finish(std::uint64_t generation) {
    // Both flags change before OnComplete, so a Restart inside it can set them back without being
    // overwritten.
    complete_ = true;
    playing_ = false;
    Invoke("Tween OnComplete", onComplete_);
    // A restart from OnComplete keeps the tween.
    if (!killed_ && autoKill_ && generation == generation_) KillNow(true);
}

// Inside a sequence ---------------------------------------------------------------------------

void Tween::NestedBegin() {
    if (killed_) return;
    // Cleared on each entry, since the playhead can reach the same tween again; Capture and
    // OnStart still happen only the first time.
    complete_ = false;
    if (started_) return;
    started_ = true;
    if (!Capture()) return;
    Invoke("Tween OnStart", onStart_);
}

void Tween::NestedRender(double local) {
    if (killed_) return;
    elapsed_ = local;
    Render(local);
    if (!killed_) Invoke("Tween OnUpdate", onUpdate_);
}

void Tween::NestedFinish() {
    if (killed_) return;
    elapsed_ = FullDuration();
    Render(elapsed_);
    if (killed_) return;
    // No auto-kill follows, so the sequence can play this tween again on a later loop.
    complete_ = true;
    Invoke("Tween OnUpdate", onUpdate_);
    if (!killed_) Invoke("Tween OnComplete", onComplete_);
}

}  // namespace engine
