#pragma once
// A timeline of tweens, waits and callbacks played as one tween. Tweens added to a sequence are
// owned by it and no longer run on their own. Callbacks fire once each time the playhead crosses
// them, in time order (items at the same time in the order they were added), even when one
// frame step jumps over several of them; a yoyo loop crosses them again on its way back.
// Tweens inside start when the playhead reaches them, reading their start values then, so a move
// appended after another starts where the first one ended.
//
// A sequence is built before it starts: once it has started (or has been put inside another
// sequence) adding to it is refused with a warning. Its own ease maps the whole timeline
// (Linear by default; a back or elastic ease swings the playhead back over callbacks, which then
// fire again); Incremental loops play as Restart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    explicit Sequence(TweenKey);
    ~Sequence() override;

    // Building.
    SequencePtr Append(TweenPtr tween);
    SequencePtr Prepend(TweenPtr tween);
    // Runs together with the item added last (at the time it was inserted).
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atPosition, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback callback);
    SequencePtr InsertCallback(float atPosition, TweenCallback callback);

    // The settings of Tween, returning the sequence for chaining.
    SequencePtr SetEase(Ease ease);
    SequencePtr SetDelay(float seconds);
    SequencePtr SetLoops(int loops, LoopType type = LoopType::Restart);
    SequencePtr SetUpdate(bool independentUpdate);
    SequencePtr SetAutoKill(bool autoKill);
    SequencePtr SetTarget(const void* target);
    SequencePtr SetId(std::string id);
    SequencePtr SetId(int id);
    SequencePtr OnStart(TweenCallback callback);
    SequencePtr OnUpdate(TweenCallback callback);
    SequencePtr OnComplete(TweenCallback callback);
    SequencePtr OnKill(TweenCallback callback);

    // Items on the timeline (tweens and callbacks).
    int ItemCount() const { return static_cast<int>(items_.size()); }

protected:
    bool Capture() override;
    void Render(double elapsed) override;
    void ResetToStart() override;
    void SilentEnd() override;
    void KillOwned(bool fireCallbacks) override;
    int KillOwnedOn(const void* target) override;
    void SweepReleases() override;
    void ReleaseFunctions() override;

private:
    struct Item {
        double start = 0;  // when the tween itself starts (its delay included) or the callback fires
        double span = 0;   // all loops of the tween; 0 for a callback
        TweenPtr tween;
        TweenCallback callback;
        bool ongoing = false;  // the playhead is inside the tween
    };
    enum class EventKind : std::uint8_t { Start, Fire, End };
    struct Event {
        double time;
        std::size_t item;
        EventKind kind;
    };

    SequencePtr SelfSequence();
    bool CanBuild(const char* what);
    bool Adopt(const TweenPtr& tween, const char* what);
    void AddTween(double at, TweenPtr tween);
    void AddCallback(double at, TweenCallback callback, const char* what);
    void ShiftAll(double by);
    void Freeze();

    bool Forward(std::int64_t pass) const { return !(loopType_ == LoopType::Yoyo && pass % 2 == 1); }
    double HeadAt(std::int64_t pass, float u) const;
    void MoveHead(double head, Tween* root, std::uint64_t generation);
    void RenderOngoing(double time, Tween* root, std::uint64_t generation);
    void CrossForward(const Event& e);
    void CrossBackward(const Event& e);
    void NextPass();
    void PreviousPass();
    void ClearOngoing();
    bool Aborted(Tween* root, std::uint64_t generation) const {
        return killed_ || root->killed_ || root->generation_ != generation;
    }

    std::vector<Item> items_;
    std::vector<Event> events_;  // sorted, built when the sequence freezes
    double lastInsert_ = 0;      // where the item added last was inserted (for Join)
    bool frozen_ = false;

    // Playhead.
    std::int64_t pass_ = 0;
    std::size_t cursor_ = 0;  // events before it have been crossed going forward
    double head_ = 0;         // position on the timeline (the sequence's ease applied)
};

}  // namespace engine
