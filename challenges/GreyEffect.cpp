#include "challenges/GreyEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void GreyEffect::Awake() {
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true))
        images_.emplace_back(image, image->color);
}

void GreyEffect::SetFactor(float factor) {
    factor_ = factor < 0 ? 0 : (factor > 1 ? 1 : factor);
    for (auto& [image, own] : images_) {
        // Luminance keeps light parts light, so a claimed slot still reads as the same picture.
        const float grey = 0.3f * own.r + 0.59f * own.g + 0.11f * own.b;
        const float f = factor_;
        image->color = engine::Color{own.r + (grey - own.r) * f, own.g + (grey - own.g) * f, own.b + (grey - own.b) * f, own.a};
    }
}
