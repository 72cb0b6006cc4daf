#pragma once
// Greys out the pictures of a subtree by a factor: 1 draws them fully grey, 0 in their own
// colours. The colours at creation are the ones restored.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class GreyEffect : public engine::Component {
public:
    void Awake() override;
    void SetFactor(float factor);
    float factor() const { return factor_; }

private:
    std::vector<std::pair<engine::Image*, engine::Color>> images_;
    float factor_ = 0;
};
