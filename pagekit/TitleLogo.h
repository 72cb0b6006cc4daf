#pragma once
// The game's title picture in the interface language: the loading and the start page show it in
// the same place (the layouts' titleLogo recipe), each in the language chosen at start-up.
#include <string>

namespace engine {
class Image;
}

namespace TitleLogo {

// The sprite file of a language's logo ("Chinese" -> "logo_zh.png", any other -> "logo.png").
std::string SpriteFor(const std::string& language);
// Puts the current language's logo on the image; a missing file leaves the image as it is.
void Apply(engine::Image* image);

}  // namespace TitleLogo
