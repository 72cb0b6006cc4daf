#pragma once
// The animator of a main-page button: while enabled it holds the button in its resting pose (a
// scale tween on the button loses to it, as a state machine's pose does). The page disables it to
// let a tween pulse the button, and enables it again to end the pulse.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MainPageButtonAnimator : public engine::Component {
public:
    engine::Vec3 restScale{1, 1, 1};

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Hold();
};
