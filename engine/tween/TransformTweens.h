#pragma once
// Tweens of a Transform's position, rotation and scale. Their target is the Transform, so
// Tweens::Kill(transform) stops them; Tweens::ReleaseTarget(transform) also stops those inside
// sequences, as a destroyed object needs. A null transform is logged and gives an inert tween.
// DORotate reads the world angles, which the transform reports in [0, 360); Fast mode lands
// exactly on the given angles.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way to the given angles (at most 180 degrees per axis)
    FastBeyond360,  // straight from the current angles to the given ones, whole turns included
    LocalAxisAdd,   // the given angles are added to the current ones (a turn by so much)
};

TweenPtr DOMove(Transform* transform, Vec3 to, float duration);
TweenPtr DOMoveX(Transform* transform, float to, float duration);
TweenPtr DOMoveY(Transform* transform, float to, float duration);
TweenPtr DOLocalMove(Transform* transform, Vec3 to, float duration);
TweenPtr DOLocalMoveX(Transform* transform, float to, float duration);
TweenPtr DOLocalMoveY(Transform* transform, float to, float duration);

// Euler angles in degrees: world rotation (DORotate) or local (DOLocalRotate).
TweenPtr DORotate(Transform* transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(Transform* transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
TweenPtr DOScale(Transform* transform, Vec3 to, float duration);
TweenPtr DOScale(Transform* transform, float to, float duration);

}  // namespace engine
