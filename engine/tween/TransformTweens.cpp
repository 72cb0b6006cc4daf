/*
 * Builds tweens for a transform's position, rotation and scale from a getter, a setter, an end
 * value and a duration. A call first runs Check and, on a null transform, hands back an inert
 * tween, so chained settings still have an object to act on. Otherwise Tweens::Create makes the
 * tween and SetTarget marks it with the transform. The closures hold the bare pointer and use it
 * for as long as the tween runs, so the tween must be stopped before the transform is destroyed.
 */
#include "engine/tween/TransformTweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Angles tween per axis; the mode decides which way round they go.
class RotateTween final : public PropertyTween<Vec3> {
public:
    RotateTween(TweenKey key, Getter getter, Setter setter, Vec3 to, float duration, RotateMode mode)
        : PropertyTween<Vec3>(key, std::move(getter), std::move(setter), to, duration), mode_(mode) {}

protected:
    void Resolve(Vec3& start, Vec3& end, const Vec3& given, bool relative) const override {
        // A relative tween adds the angles whatever its mode: from 30 with 90 given, the end is
        // 120.
        if (relative || mode_ == RotateMode::LocalAxisAdd) {
            end = start + given;
        } else if (mode_ == RotateMode::FastBeyond360) {
            // The start stays as read, so 350 to 10 runs back through 340 degrees and 0 to 720
            // makes two full turns.
            end = given;
        } else {
            // Land exactly on the given angles: move the start by whole turns so that the way
            // from it is the short one.
            end = given;
            // From 350 to 10 the difference is -340, which wraps to 20, so the start becomes -10
            // and the tween runs up to 10. Both starts are the same orientation, so the first
            // frame shows no jump.
            start = {given.x - WrapAngle(given.x - start.x), given.y - WrapAngle(given.y - start.y),
                     given.z - WrapAngle(given.z - start.z)};
        }
    }

private:
    RotateMode mode_;
};

bool Check(const Transform* transform, const char* what) {
    if (transform) return true;
    Log::Error(std::string(what) + ": no transform");
    return false;
}

TweenPtr Vec3Tween(Transform* t, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                   float duration) {
    return Tweens::Create<PropertyTween<Vec3>>(std::move(get), std::move(set), to, duration)->SetTarget(t);
}

TweenPtr FloatTween(Transform* t, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
    return Tweens::Create<PropertyTween<float>>(std::move(get), std::move(set), to, duration)->SetTarget(t);
}

}  // namespace

TweenPtr DOMove(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "DOMove")) return Tweens::Inert();
    return Vec3Tween(t, [t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, to, duration);
}

TweenPtr DOMoveX(Transform* t, float to, float duration) {
    if (!Check(t, "DOMoveX")) return Tweens::Inert();
    return FloatTween(
        t, [t] { return t->position().x; },
        [t](float x) {
            // The position is read afresh on each write and only x is replaced, so y and z keep
            // what other code has set meanwhile. DOMoveX and DOMoveY can therefore run together on
            // one transform.
            Vec3 p = t->position();
            p.x = x;
            t->setPosition(p);
        },
        to, duration);
}

TweenPtr DOMoveY(Transform* t, float to, float duration) {
    if (!Check(t, "DOMoveY")) return Tweens::Inert();
    return FloatTween(
        t, [t] { return t->position().y; },
        [t](float y) {
            Vec3 p = t->position();
            p.y = y;
            t->setPosition(p);
        },
        to, duration);
}

TweenPtr DOLocalMove(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "DOLocalMove")) return Tweens::Inert();
    return Vec3Tween(t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, to,
                     duration);
}

TweenPtr DOLocalMoveX(Transform* t, float to, float duration) {
    if (!Check(t, "DOLocalMoveX")) return Tweens::Inert();
    return FloatTween(
        t, [t] { return t->localPosition().x; },
        [t](float x) {
            // Getter and setter must use the same space: a start read in world space would be
            // wrong when written back as a local value.
            Vec3 p = t->localPosition();
            p.x = x;
            t->setLocalPosition(p);
        },
        to, duration);
}

TweenPtr DOLocalMoveY(Transform* t, float to, float duration) {
    if (!Check(t, "DOLocalMoveY")) return Tweens::Inert();
    return FloatTween(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Vec3 p = t->localPosition();
            p.y = y;
            t->setLocalPosition(p);
        },
        to, duration);
}

TweenPtr DORotate(Transform* t, Vec3 to, float duration, RotateMode mode) {
    if (!Check(t, "DORotate")) return Tweens::Inert();
    return Tweens::Create<RotateTween>([t] { return t->eulerAngles(); }, [t](Vec3 e) { t->setEulerAngles(e); },
                                       to, duration, mode)
        ->SetTarget(t);
}

TweenPtr DOLocalRotate(Transform* t, Vec3 to, float duration, RotateMode mode) {
    if (!Check(t, "DOLocalRotate")) return Tweens::Inert();
    return Tweens::Create<RotateTween>([t] { return t->localEulerAngles(); },
                                       [t](Vec3 e) { t->setLocalEulerAngles(e); }, to, duration, mode)
        ->SetTarget(t);
}

TweenPtr DOScale(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "DOScale")) return Tweens::Inert();
    return Vec3Tween(t, [t] { return t->localScale(); }, [t](Vec3 s) { t->setLocalScale(s); }, to, duration);
}

// Leaves the null check to the Vec3 overload.
TweenPtr DOScale(Transform* t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }

}  // namespace engine
