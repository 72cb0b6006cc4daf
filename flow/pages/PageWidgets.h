#pragma once
// Building blocks shared by the page templates: a full-screen page root, pictures that fall
// back to a plain colour while their sprite is missing, sprite buttons and text links.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace PageWidgets {

// A UI object stretched over its parent, as every page's root is.
engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent);
// An image of the named sprite (sliced when the sprite has a border), or a plain rectangle of
// the fallback colour when the sprite is missing.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                       engine::Color fallback);
// A button on a sprite face with a label.
engine::Button* SpriteButton(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                             engine::Color fallback, const std::string& label, float fontSize,
                             engine::Color labelColor = engine::Color::White());
// A text that is a button (an invisible face takes the touches).
engine::Button* TextLink(const std::string& name, engine::GameObject* parent, const std::string& label, float fontSize,
                         engine::Color color);
// The label of a button made above.
engine::Text* LabelOf(engine::Button* button);

}  // namespace PageWidgets
