#pragma once
// Decoration for the title pages: a glass bottle holding a few layers of coloured water, made of
// UI images (the water body sprite, cut by a vertical fill per layer, under the glass).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace PageDecor {

// layers: bottom first, {colour, units}; four units fill the bottle.
engine::GameObject* Bottle(const std::string& name, engine::GameObject* parent, int skin,
                           const std::vector<std::pair<engine::Color, float>>& layers);

}  // namespace PageDecor
