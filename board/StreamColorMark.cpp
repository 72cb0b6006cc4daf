/*
 * Keeps a colour symbol on a stream: Show only stores the colour and the distance, and LateUpdate
 * decides visibility, swaps the sprite when the colour has changed and cancels the stream's scale.
 */
#include "board/StreamColorMark.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/services/ColorAid.h"

void StreamColorMark::Show(int colorIndex, float below) {
    colorIndex_ = colorIndex;
    below_ = below;
}

// -1 fails the range test in LateUpdate, so a reused stream has no symbol until the next Show.
void StreamColorMark::OnDisable() { colorIndex_ = -1; }

void StreamColorMark::LateUpdate() {
    if (!mark) return;
    auto* stream = gameObject()->GetComponent<engine::SpriteRenderer>();
    const bool show = ColorAid::Enabled() && colorIndex_ >= 0 && colorIndex_ < ColorAid::kSymbolCount &&
                      (!stream || stream->enabled());
    if (mark->gameObject()->activeSelf() != show) mark->gameObject()->SetActive(show);
    if (!show) return;
    if (shownColor_ != colorIndex_) {
        mark->sprite = engine::Sprites::Get(ColorAid::SymbolSprite(colorIndex_));
        shownColor_ = colorIndex_;
    }
    // The stream is stretched and flickers in scale; the symbol keeps its own size, upright.
    engine::Transform* t = mark->transform();
    const engine::Vec3 origin = transform()->position();
    t->setPosition({origin.x, origin.y - below_, origin.z});
    t->setEulerAngles({0, 0, 0});
    const engine::Vec3 s = transform()->lossyScale();
    const float spriteSide = mark->sprite ? mark->sprite->worldSize().y : 0.64f;
    const float k = kSide / spriteSide;
    // The mark inherits the stream's scale, so it is divided out: a 0.64 sprite gives k = 0.26 /
    // 0.64 = 0.40625, and a stream scaled 0.5 in x needs 0.8125. The floor prevents a division by
    // zero.
    t->setLocalScale({k / std::max(1e-4f, std::fabs(s.x)), k / std::max(1e-4f, std::fabs(s.y)), 1});
}
