#pragma once
// Sits on the guide's hand, a world object of its own, so that the guide and the hand each learn
// when the other goes: neither ever touches the other after it is destroyed.
#include "engine/core/Component.h"

class GuideController;

class GuideHand : public engine::Component {
public:
    GuideController* guide = nullptr;
    void OnDestroy() override;
};
