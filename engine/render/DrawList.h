#pragma once
// The world's drawing order, worked out in the scene so that it can be tested without a GPU:
// sorting order ascending, then farther z first, then hierarchy order (parents before
// children, earlier roots first).
#include <vector>

namespace engine {

class SpriteRenderer;
class ParticleSystem;
class SpriteMask;

struct WorldDrawItem {
    SpriteRenderer* sprite = nullptr;       // one of these two is set
    ParticleSystem* particles = nullptr;
    int sortingOrder = 0;
    float z = 0;
};

std::vector<WorldDrawItem> CollectWorldDrawItems();
// Active masks with a sprite, in hierarchy order.
std::vector<SpriteMask*> CollectSpriteMasks();

}  // namespace engine
