#pragma once
// Easing curves: map the linear progress t of a tween (0 to 1) to the eased progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a finished tween lands on its
// end value; Back and Elastic overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// The ease of a tween that sets none (the moves and turns of the board rely on it).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
