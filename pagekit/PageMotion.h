#pragma once
// Most pages open and close the same way: a fade and a grow in real time on opening, a shrink in
// real time before closing. Each page owns its tweens through one PageMotion.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Component;
}  // namespace engine

class PageMotion {
public:
    // Puts the page at scale 0 and opacity 0, with a fade group of its own if it has none.
    void Attach(engine::Component* page);
    // Fade to 1 over fadeSeconds and grow to 1 over growSeconds; a running shrink is dropped.
    void Open(float fadeSeconds, float growSeconds);
    // Shrink to 0 over seconds, then run done (once, unless the page opens again first); with
    // fadeOut the page also fades to 0 over the same time.
    void Shrink(float seconds, std::function<void()> done, bool fadeOut = false);
    // Stops every tween where it is.
    void Kill();
    // Stops every tween and puts the page back at scale 0 and opacity 0.
    void Hide();
    bool shrinking() const { return shrinking_; }
    // A fade, a grow or a shrink is still running.
    bool moving() const;

    // A fade of the page's group to alpha, not kept here: for a page that opens by a sequence of
    // its own.
    engine::TweenPtr Fade(float alpha, float seconds) const;

private:
    engine::Component* page_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::TweenPtr fade_, grow_, shrink_;
    bool shrinking_ = false;
};
