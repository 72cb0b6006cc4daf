/*
 * Plays tweens and callbacks along one timeline. Building calls place items at start times; Freeze
 * then turns them into a sorted list of start, end and fire events, after which nothing can be
 * added. Render converts elapsed time into a pass and a head position, and MoveHead walks the
 * event list towards that position in either direction, rendering the ongoing tweens on the way.
 * The fields pass_, cursor_ and head_ describe one position together and must change together.
 * User code can run at many of these steps, so the walk checks Aborted after them.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

using tween_detail::kTimeEpsilon;

// Linear keeps the timeline at its own pace; another default would bend time for the whole
// sequence on top of the ease of each tween inside.
Sequence::Sequence(TweenKey) : Tween(0.0) { ease_ = Ease::Linear; }

// The tweens are shared and may outlive the sequence, so their raw parent pointers must be
// cleared.
Sequence::~Sequence() {
    for (Item& item : items_)
        if (item.tween) item.tween->parent_ = nullptr;
}

// Works only while a shared_ptr owns the sequence, so not in the constructor or destructor.
SequencePtr Sequence::SelfSequence() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

// Building ------------------------------------------------------------------------------------

bool Sequence::CanBuild(const char* what) {
    // A killed sequence refuses silently, a frozen one with a warning.
    if (killed_) return false;
    if (frozen_) {
        Log::Warning(std::string("Sequence ") + what + ": the sequence has already started or is nested");
        return false;
    }
    return true;
}

// Checks the tween and takes it over, resetting its own playback state because the sequence now
// drives its time. When this returns false the tween is left as it was.
bool Sequence::Adopt(const TweenPtr& tween, const char* what) {
    if (!CanBuild(what)) return false;
    const std::string where = std::string("Sequence ") + what + ": ";
    if (!tween) {
        Log::Error(where + "no tween given");
        return false;
    }
    if (!tween->IsActive()) {
        Log::Warning(where + "the tween has been killed");
        return false;
    }
    if (tween->owned_) {
        Log::Warning(where + "the tween already belongs to a sequence");
        return false;
    }
    if (tween.get() == this) {
        Log::Error(where + "a sequence cannot contain itself");
        return false;
    }
    // The end event needs a finite span, which an endless tween cannot give.
    if (tween->Endless()) {
        Log::Warning(where + "an endless tween plays once inside a sequence");
        tween->loops_ = 1;
    }
    tween->owned_ = true;
    tween->parent_ = this;
    tween->playing_ = true;
    tween->complete_ = false;
    tween->elapsed_ = 0;
    // The delay is not lost: AddTween adds delay_ to the start time of the item.
    tween->delayLeft_ = 0;
    // A nested sequence must not grow any more, since AddTween records its length once. Being
    // frozen, it also cannot adopt its own parent, which rules out cycles.
    if (auto* nested = dynamic_cast<Sequence*>(tween.get())) nested->Freeze();
    return true;
}

void Sequence::AddTween(double at, TweenPtr tween) {
    Item item;
    item.start = at + tween->delay_;
    item.span = tween->FullDuration();
    item.tween = std::move(tween);
    duration_ = std::max(duration_, item.start + item.span);
    lastInsert_ = at;
    items_.push_back(std::move(item));
}

void Sequence::ShiftAll(double by) {
    for (Item& item : items_) item.start += by;
    duration_ += by;
    lastInsert_ += by;
}

SequencePtr Sequence::Append(TweenPtr tween) {
    if (Adopt(tween, "Append")) AddTween(duration_, std::move(tween));
    return SelfSequence();
}

SequencePtr Sequence::Prepend(TweenPtr tween) {
    if (Adopt(tween, "Prepend")) {
        // Makes room for the delay as well as the tween, and must come before the move below
        // empties the pointer.
        ShiftAll(tween->delay_ + tween->FullDuration());
        AddTween(0, std::move(tween));
    }
    return SelfSequence();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    if (Adopt(tween, "Join")) AddTween(lastInsert_, std::move(tween));
    return SelfSequence();
}

SequencePtr Sequence::Insert(float atPosition, TweenPtr tween) {
    // Written as a negation so that NaN is refused along with negative positions.
    if (!(atPosition >= 0)) {
        if (!killed_) Log::Error("Sequence Insert: invalid position " + std::to_string(atPosition));
        return SelfSequence();
    }
    if (Adopt(tween, "Insert")) AddTween(atPosition, std::move(tween));
    return SelfSequence();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (!CanBuild("AppendInterval")) return SelfSequence();
    if (!(seconds >= 0)) {
        Log::Error("Sequence AppendInterval: invalid interval " + std::to_string(seconds));
        return SelfSequence();
    }
    // A Join after an interval starts together with the gap, not after it.
    lastInsert_ = duration_;
    duration_ += seconds;
    return SelfSequence();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (!CanBuild("PrependInterval")) return SelfSequence();
    if (!(seconds >= 0)) {
        Log::Error("Sequence PrependInterval: invalid interval " + std::to_string(seconds));
        return SelfSequence();
    }
    ShiftAll(seconds);
    // ShiftAll has moved the join point along with the items; a following Join should start with
    // the new gap at 0.
    lastInsert_ = 0;
    return SelfSequence();
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
    AddCallback(duration_, std::move(callback), "AppendCallback");
    return SelfSequence();
}

SequencePtr Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    AddCallback(atPosition, std::move(callback), "InsertCallback");
    return SelfSequence();
}

// A callback is an item without a tween. One placed past the end lengthens the sequence: at 2 in a
// sequence of 1 second, the duration becomes 2.
void Sequence::AddCallback(double at, TweenCallback callback, const char* what) {
    if (!CanBuild(what)) return;
    if (!(at >= 0)) {
        Log::Error(std::string("Sequence ") + what + ": invalid position " + std::to_string(at));
        return;
    }
    if (!callback) {
        Log::Error(std::string("Sequence ") + what + ": no callback given");
        return;
    }
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    duration_ = std::max(duration_, at);
    lastInsert_ = at;
    items_.push_back(std::move(item));
}

// Later calls change nothing. Events refer to items by index, so items_ must keep its order from
// here on.
void Sequence::Freeze() {
    if (frozen_) return;
    frozen_ = true;
    events_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.tween) {
            events_.push_back({item.start, i, EventKind::Start});
            events_.push_back({item.start + item.span, i, EventKind::End});
        } else {
            events_.push_back({item.start, i, EventKind::Fire});
        }
    }
    // At equal times the item added first comes first, so an appended callback runs after the end
    // of the tween before it. The kind decides between the start and end of a tween with no
    // length.
    std::sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
        return std::tie(a.time, a.item, a.kind) < std::tie(b.time, b.item, b.kind);
    });
}

// Settings ------------------------------------------------------------------------------------

SequencePtr Sequence::SetEase(Ease ease) { Tween::SetEase(ease); return SelfSequence(); }
// Returning SequencePtr keeps Append, Join and the other building calls available further along a
// chain.
SequencePtr Sequence::SetDelay(float seconds) { Tween::SetDelay(seconds); return SelfSequence(); }
SequencePtr Sequence::SetLoops(int loops, LoopType type) { Tween::SetLoops(loops, type); return SelfSequence(); }
SequencePtr Sequence::SetUpdate(bool independentUpdate) { Tween::SetUpdate(independentUpdate); return SelfSequence(); }
SequencePtr Sequence::SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return SelfSequence(); }
SequencePtr Sequence::SetTarget(const void* target) { Tween::SetTarget(target); return SelfSequence(); }
SequencePtr Sequence::SetId(std::string id) { Tween::SetId(std::move(id)); return SelfSequence(); }
SequencePtr Sequence::SetId(int id) { Tween::SetId(id); return SelfSequence(); }
SequencePtr Sequence::OnStart(TweenCallback callback) { Tween::OnStart(std::move(callback)); return SelfSequence(); }
SequencePtr Sequence::OnUpdate(TweenCallback callback) { Tween::OnUpdate(std::move(callback)); return SelfSequence(); }
SequencePtr Sequence::OnComplete(TweenCallback callback) { Tween::OnComplete(std::move(callback)); return SelfSequence(); }
SequencePtr Sequence::OnKill(TweenCallback callback) { Tween::OnKill(std::move(callback)); return SelfSequence(); }

// Playing -------------------------------------------------------------------------------------

bool Sequence::Capture() {
    // A sequence has no start value of its own to read, so fixing the events is enough and cannot
    // fail.
    Freeze();
    return true;
}

// Backward passes mirror the progress before easing: with a linear ease, u = 0.25 in 2 seconds
// puts the head at 1.5. The clamp is for eases that overshoot, which would otherwise push the head
// off the timeline.
double Sequence::HeadAt(std::int64_t pass, float u) const {
    if (duration_ <= 0) return 0;
    const float eased = EvaluateEase(ease_, Forward(pass) ? u : 1.0f - u);
    return std::clamp(duration_ * eased, 0.0, duration_);
}

void Sequence::Render(double elapsed) {
    if (killed_) return;
    Tween* root = Root();
    // Taken before any setter or callback runs, so that the Aborted checks compare with the state
    // this render began in.
    const std::uint64_t generation = root->generation_;
    std::int64_t pass = 0;
    float u = 1.0f;
    if (duration_ > 0) {
        // At the full duration the last pass is shown at its end; the division below would give
        // the start of a pass that does not exist.
        if (!Endless() && elapsed >= FullDuration()) {
            pass = loops_ - 1;
        } else {
            const double k = std::floor(elapsed / duration_);
            pass = static_cast<std::int64_t>(k);
            u = static_cast<float>((elapsed - k * duration_) / duration_);
        }
    }
    // A large step plays the skipped passes to their ends, so their callbacks still fire. With 2
    // seconds per pass, going from 0 to 4.5 finishes passes 0 and 1 and then enters pass 2 at u =
    // 0.25.
    while (pass_ < pass) {
        MoveHead(Forward(pass_) ? duration_ : 0.0, root, generation);
        if (Aborted(root, generation)) return;
        NextPass();
        if (Aborted(root, generation)) return;
    }
    while (pass_ > pass) {
        MoveHead(Forward(pass_) ? 0.0 : duration_, root, generation);
        if (Aborted(root, generation)) return;
        PreviousPass();
        if (Aborted(root, generation)) return;
    }
    MoveHead(HeadAt(pass, u), root, generation);
}

// cursor_ counts the events already crossed. An unchanged head takes the forward branch, which
// lets events at time 0 fire on the very first render.
void Sequence::MoveHead(double head, Tween* root, std::uint64_t generation) {
    if (head >= head_) {
        while (cursor_ < events_.size() && events_[cursor_].time <= head + kTimeEpsilon) {
            // Copied, because user code run below may lead to events_ being cleared.
            const Event e = events_[cursor_];
            // Brings the ongoing tweens to the exact time of the event first, so a callback sees
            // the values of that moment even when the frame jumps past it.
            RenderOngoing(e.time, root, generation);
            if (Aborted(root, generation)) return;
            // Moved before the crossing, so the event already counts as crossed while its callback
            // runs.
            ++cursor_;
            CrossForward(e);
            if (Aborted(root, generation)) return;
        }
    } else {
        while (cursor_ > 0 && events_[cursor_ - 1].time >= head - kTimeEpsilon) {
            const Event e = events_[cursor_ - 1];
            RenderOngoing(e.time, root, generation);
            if (Aborted(root, generation)) return;
            --cursor_;
            CrossBackward(e);
            if (Aborted(root, generation)) return;
        }
    }
    head_ = head;
    RenderOngoing(head, root, generation);
}

void Sequence::RenderOngoing(double time, Tween* root, std::uint64_t generation) {
    for (Item& item : items_) {
        if (!item.ongoing || !item.tween || !item.tween->IsActive()) continue;
        // The time is local to the item and is kept within its span, as the head may lie slightly
        // outside through the tolerance in MoveHead.
        item.tween->NestedRender(std::clamp(time - item.start, 0.0, item.span));
        if (Aborted(root, generation)) return;
    }
}

void Sequence::CrossForward(const Event& e) {
    Item& item = items_[e.item];
    switch (e.kind) {
        case EventKind::Fire:
            Invoke("Sequence callback", item.callback);
            break;
        case EventKind::Start:
            if (!item.tween->IsActive()) break;
            item.ongoing = true;
            item.tween->NestedBegin();
            break;
        case EventKind::End:
            item.ongoing = false;
            item.tween->NestedFinish();
            break;
    }
}

// The reverse of CrossForward: an end event reopens the tween and a start event puts it back at
// its beginning and closes it. Callbacks fire in this direction too.
void Sequence::CrossBackward(const Event& e) {
    Item& item = items_[e.item];
    switch (e.kind) {
        case EventKind::Fire:
            Invoke("Sequence callback", item.callback);
            break;
        case EventKind::End:
            if (!item.tween->IsActive()) break;
            item.ongoing = true;
            item.tween->complete_ = false;
            break;
        case EventKind::Start:
            item.ongoing = false;
            item.tween->NestedRender(0);
            break;
    }
}

void Sequence::NextPass() {
    ++pass_;
    // A yoyo pass continues from where the last one stopped, so head and cursor stay.
    if (loopType_ == LoopType::Yoyo) return;
    // A new pass starts from the start state of every tween inside, latest first.
    ClearOngoing();
    // Two tweens on one value, from 0 to 1 and then from 1 to 2, write back 1 and then 0. The
    // opposite order would leave the value at 1.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && it->tween->started_) it->tween->ResetToStart();
    cursor_ = 0;
    head_ = 0;
}

void Sequence::PreviousPass() {
    --pass_;
    if (loopType_ == LoopType::Yoyo) return;
    ClearOngoing();
    // Goes in the order of adding, so that where tweens share a value the one added last decides
    // it.
    for (Item& item : items_)
        if (item.tween) item.tween->SilentEnd();
    cursor_ = events_.size();
    head_ = duration_;
}

void Sequence::ClearOngoing() {
    for (Item& item : items_) item.ongoing = false;
}

// Unlike NextPass this also returns to pass 0 and clears the progress of the tweens inside. The
// sequence stays frozen and keeps its events.
void Sequence::ResetToStart() {
    if (killed_) return;
    ClearOngoing();
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween || !it->tween->IsActive()) continue;
        it->tween->complete_ = false;
        it->tween->elapsed_ = 0;
        if (it->tween->started_) it->tween->ResetToStart();
    }
    pass_ = 0;
    cursor_ = 0;
    head_ = 0;
}

// Jumps to the final state without walking the events, so the callbacks placed in this sequence do
// not fire.
void Sequence::SilentEnd() {
    if (killed_) return;
    Freeze();
    ClearOngoing();
    pass_ = Endless() ? 0 : loops_ - 1;
    // If the last pass runs backward, the final state is the start of the timeline, and the tweens
    // are reset instead of ended.
    if (Forward(pass_)) {
        for (Item& item : items_)
            if (item.tween) item.tween->SilentEnd();
        cursor_ = events_.size();
        head_ = duration_;
    } else {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->tween && it->tween->started_) it->tween->ResetToStart();
        cursor_ = 0;
        head_ = 0;
    }
}

// Killing -------------------------------------------------------------------------------------

void Sequence::KillOwned(bool fireCallbacks) {
    for (Item& item : items_)
        if (item.tween) item.tween->KillNow(fireCallbacks);
}

// A nested sequence that matches is killed whole and counts as one; only one that does not match
// is searched further.
int Sequence::KillOwnedOn(const void* target) {
    int killed = 0;
    for (Item& item : items_) {
        if (!item.tween || !item.tween->IsActive()) continue;
        if (item.tween->target_ == target) {
            item.tween->Kill();
            ++killed;
        } else {
            killed += item.tween->KillOwnedOn(target);
        }
    }
    return killed;
}

void Sequence::SweepReleases() {
    if (killed_ && !released_) {
        // Set first, so that a sweep reached again during the release does not repeat it.
        released_ = true;
        ReleaseFunctions();
        return;
    }
    // A living sequence may still hold tweens that were killed on their own.
    for (Item& item : items_)
        if (item.tween) item.tween->SweepReleases();
}

void Sequence::ReleaseFunctions() {
    Tween::ReleaseFunctions();
    // Moved to a local so that the members are already empty when the tweens and callbacks are
    // destroyed.
    std::vector<Item> items = std::move(items_);
    items_.clear();
    events_.clear();
    for (Item& item : items) {
        if (!item.tween) continue;
        item.tween->SweepReleases();
        item.tween->parent_ = nullptr;
    }
    // The items (and any last references to the tweens inside) go here, after the unlinking.
}

}  // namespace engine
