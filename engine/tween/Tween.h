#pragma once
// A tween: something animated over time and driven once per frame by the TweenManager. This is
// the base of property tweens (a getter/setter pair, PropertyTween.h) and of sequences
// (Sequence.h). Tweens are made by Tweens::To, Tweens::Sequence and the Transform shortcuts
// (TransformTweens.h) and held through shared pointers. The manager keeps every running tween
// alive; a killed tween stays a valid object that ignores every call (IsActive() is false), so a
// handle kept by a page or a bottle never dangles.
//
// Rules worth knowing:
//  - Start values are read when the tween first starts running, after its delay. Restart and
//    Rewind never read them again (a relative tween keeps the start it captured).
//  - A tween of duration d lands exactly on its end value on the frame its elapsed time reaches
//    d, then fires OnComplete once; with auto-kill (the default) it is then killed.
//  - An exception thrown by a callback is logged and that callback abandoned; the tween goes on.
//    An exception thrown by a getter or setter is logged and kills the tween, since it cannot
//    animate a value it cannot read or write.
//  - The default ease is OutQuad (kDefaultEase); sequences default to Linear.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop goes on from where the last one ended (sequences: as Restart)
};

class Tween;
class Sequence;
class TweenManager;
class Tweens;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

// Lets only the factories (Tweens::Create) construct tweens, so every tween is shared-owned and
// registered with the manager.
class TweenKey {
    friend class Tweens;
    TweenKey() = default;
};

namespace tween_detail {
// Tolerance for float frame steps summed in double: 60 steps of 1/60 s must make one second.
inline constexpr double kTimeEpsilon = 1e-6;
}  // namespace tween_detail

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Each returns this tween for chaining; on a killed tween they change nothing.
    TweenPtr SetEase(Ease ease);
    // Delay and loops are fixed once the tween has started or has been added to a sequence.
    TweenPtr SetDelay(float seconds);
    // loops: -1 = endless, 0 or 1 = play once.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value read when the tween starts. Property tweens only.
    TweenPtr SetRelative(bool relative = true);
    // true: advanced by unscaled time, so it runs on while the game is paused or sped up.
    TweenPtr SetUpdate(bool independentUpdate);
    // true: an ambient effect (a badge's endless pulse), stepped on the ambient clock's steps
    // (engine/core/AmbientClock.h) by the time since its last step, not every frame.
    TweenPtr SetAmbient(bool ambient = true);
    // false: kept after completion (complete, not playing, still active) so that it can be
    // restarted; kill it when done with it.
    TweenPtr SetAutoKill(bool autoKill);
    TweenPtr SetTarget(const void* target);
    TweenPtr SetId(std::string id);
    TweenPtr SetId(int id);
    // Plays from the given end value to the current value, which is read and replaced at once.
    // Property tweens only, before they start.
    virtual TweenPtr From(bool relative = false);

    TweenPtr OnStart(TweenCallback callback);     // once, when it first starts (after the delay)
    TweenPtr OnUpdate(TweenCallback callback);    // after every step
    TweenPtr OnComplete(TweenCallback callback);  // each time it reaches its end
    TweenPtr OnKill(TweenCallback callback);      // once, when killed (auto-kill included)

    // Controls. A tween inside a sequence is driven by the sequence: only Kill acts on it.
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start and playing; start values are not read again.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end and fires OnComplete; a sequence fires the callbacks it jumps over, in
    // order. Does nothing on endless loops.
    void Complete();
    // complete = true: Complete() first.
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    // Seconds played since the start, delay excluded; with includeLoops false, within the loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (-1 for endless loops).
    float Duration(bool includeLoops = false) const;
    float Delay() const { return static_cast<float>(delay_); }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    int CompletedLoops() const;
    Ease GetEase() const { return ease_; }
    const void* Target() const { return target_; }
    const std::string& Id() const { return id_; }
    bool IsIndependentUpdate() const { return independent_; }
    bool IsNested() const { return owned_; }

protected:
    explicit Tween(double duration);

    // What each kind of tween does.
    // Reads the start values when the tween first starts; false when that failed (it is killed).
    virtual bool Capture() = 0;
    // Shows the state at `elapsed` seconds (0 to FullDuration()), firing what lies on the way.
    virtual void Render(double elapsed) = 0;
    // Back to the start values without callbacks (nothing happens before Capture).
    virtual void ResetToStart() = 0;
    // To the end values of the last loop without callbacks.
    virtual void SilentEnd() = 0;
    // Kills what this tween owns (the items of a sequence).
    virtual void KillOwned(bool fireCallbacks) { (void)fireCallbacks; }
    // Kills owned tweens that have this target; returns how many.
    virtual int KillOwnedOn(const void* target) { (void)target; return 0; }
    // Drops the user functions of a killed tween (and of killed owned tweens). Runs only when no
    // call of this tween is on the stack.
    virtual void SweepReleases();
    virtual void ReleaseFunctions();

    TweenPtr Self() { return shared_from_this(); }
    Tween* Root();
    bool Endless() const { return loops_ < 0; }
    double FullDuration() const;
    void Invoke(const char* where, const TweenCallback& callback);
    // Ends the tween: no more calls, OnKill (when fireCallbacks), functions dropped when idle.
    void KillNow(bool fireCallbacks);

    // Keeps the outermost tween alive while user code runs inside one of its calls, and defers
    // dropping functions of killed tweens until that code has returned.
    class BusyScope {
    public:
        explicit BusyScope(Tween& tween);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenPtr root_;
    };

    double duration_ = 0;  // one loop
    double delay_ = 0;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;  // -1 endless
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool independent_ = false;
    bool ambient_ = false;
    bool autoKill_ = true;
    const void* target_ = nullptr;
    std::string id_;

    // Run state.
    double elapsed_ = 0;     // since the start, delay excluded, all loops
    double delayLeft_ = 0;
    double ambientPending_ = 0;  // frame time not yet stepped (ambient tweens)
    bool playing_ = true;
    bool started_ = false;   // start values read, OnStart fired
    bool complete_ = false;
    bool killed_ = false;
    bool released_ = false;
    bool owned_ = false;     // inside a sequence
    Tween* parent_ = nullptr;  // the owning sequence, while it lives
    std::uint64_t generation_ = 0;  // bumped by Restart/Rewind/Complete/Kill: a step in progress stops
    int busy_ = 0;

    TweenCallback onStart_, onUpdate_, onComplete_, onKill_;

private:
    friend class Sequence;
    friend class TweenManager;
    friend class Tweens;

    // Driven by the manager for a top-level tween.
    void Step(double dt);
    bool StartUp(std::uint64_t generation);
    void Finish(std::uint64_t generation);
    // Driven by the owning sequence.
    void NestedBegin();
    void NestedRender(double local);
    void NestedFinish();
};

}  // namespace engine

// The library's entry points come with the tween type, so one include serves the frame loop.
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
