#pragma once
// The falling stream of a pour: a pooled object that flickers while shown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class SpoutController : public engine::Component {
public:
    engine::TweenPtr anim;
    bool rendererEnabled = false;
    engine::Color color{};

    void Awake() override;
    void Show(engine::Vec3 position, float height, engine::Color streamColor);
    void Hide();
};
