#include "pagekit/TitleLogo.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "flow/services/Loc.h"

namespace TitleLogo {

std::string SpriteFor(const std::string& language) { return language == "Chinese" ? "logo_zh.png" : "logo.png"; }

void Apply(engine::Image* image) {
    if (!image) return;
    if (const engine::Sprite* sprite = engine::Sprites::Get(SpriteFor(Loc::CurrentLanguage()))) image->sprite = sprite;
}

}  // namespace TitleLogo
