#pragma once
// Marks a bottle's tap: the touch handler knows a touched tap by this component.
#include "engine/core/Component.h"

class TapController : public engine::Component {};
