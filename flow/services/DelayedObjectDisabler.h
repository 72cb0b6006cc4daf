#pragma once
// Deactivates its object delay seconds of game time after each time it becomes active.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DelayedObjectDisabler : public engine::Component {
public:
    float delay = 0;  // seconds, set on the object

    void OnEnable() override;

private:
    engine::Routine DisableLater();
};
