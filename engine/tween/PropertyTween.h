#pragma once
// A tween of one value read and written through a getter and a setter: floats, 2D and 3D vectors
// and colours. Made by Tweens::To and the Transform shortcuts.
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {
// Arithmetic the tween needs on each value type (Color has no operators of its own).
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Scale(float a, float s) { return a * s; }
inline Vec2 Scale(Vec2 a, float s) { return a * s; }
inline Vec3 Scale(Vec3 a, float s) { return a * s; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_detail

template <typename T>
class PropertyTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTween(TweenKey, Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), given_(endValue) {}

    TweenPtr From(bool relative = false) override {
        if (killed_) return Self();
        if (started_) {
            Log::Warning("Tween From: the tween has already started");
            return Self();
        }
        BusyScope busy(*this);
        T current{};
        if (!Read(current)) return Self();
        start_ = relative ? tween_detail::Add(current, given_) : given_;
        end_ = current;
        relative_ = false;
        captured_ = true;
        Write(start_);
        return Self();
    }

    // The resolved ends (valid once the tween has started).
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    // Turns the given end value into the ends of the tween once the start value is known.
    virtual void Resolve(T& start, T& end, const T& given, bool relative) const {
        (void)start;
        end = relative ? tween_detail::Add(start, given) : given;
    }

    bool Capture() override {
        if (captured_) return true;
        T current{};
        if (!Read(current)) return false;
        start_ = current;
        end_ = given_;
        Resolve(start_, end_, given_, relative_);
        captured_ = true;
        return true;
    }

    void Render(double elapsed) override {
        if (!captured_ || killed_) return;
        std::int64_t loop = 0;
        float u = 1.0f;
        if (duration_ > 0 && (Endless() || elapsed < FullDuration())) {
            const double k = std::floor(elapsed / duration_);
            loop = static_cast<std::int64_t>(k);
            u = static_cast<float>((elapsed - k * duration_) / duration_);
        } else if (!Endless()) {
            loop = loops_ - 1;
        }
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) u = 1.0f - u;
        Write(ValueAt(EvaluateEase(ease_, u), loop));
    }

    void ResetToStart() override {
        if (captured_ && !killed_) Write(start_);
    }

    void SilentEnd() override {
        if (killed_ || !Capture()) return;
        Render(FullDuration());
    }

    void ReleaseFunctions() override {
        Tween::ReleaseFunctions();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    T ValueAt(float eased, std::int64_t loop) const {
        // Exact ends, so that a finished tween sits on its end value to the last bit.
        T v = eased == 0.0f ? start_
            : eased == 1.0f ? end_
                            : tween_detail::Add(start_, tween_detail::Scale(tween_detail::Sub(end_, start_), eased));
        if (loopType_ == LoopType::Incremental && loop > 0)
            v = tween_detail::Add(v, tween_detail::Scale(tween_detail::Sub(end_, start_), static_cast<float>(loop)));
        return v;
    }

    bool Read(T& out) {
        if (!getter_) return false;
        if (SafeInvoke("Tween getter", [&] { out = getter_(); })) return true;
        Kill();
        return false;
    }

    bool Write(const T& value) {
        if (!setter_) return false;
        if (SafeInvoke("Tween setter", [&] { setter_(value); })) return true;
        Kill();
        return false;
    }

    Getter getter_;
    Setter setter_;
    T given_;
    T start_{};
    T end_{};
    bool captured_ = false;
};

extern template class PropertyTween<float>;
extern template class PropertyTween<Vec2>;
extern template class PropertyTween<Vec3>;
extern template class PropertyTween<Color>;

}  // namespace engine
