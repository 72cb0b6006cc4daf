#pragma once
// Makes the objects of a read layout under a parent. The engine knows no game terms or sprite
// folders: the game hands in how a term key becomes text and how a sprite is found.
#include <functional>
#include <string>

#include "engine/ui/Layout.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace engine::ui {

struct LayoutContext {
    // A text's "term" as shown; the key itself when not set.
    std::function<std::string(const std::string& key)> term;
    // An image's "sprite"; engine::Sprites::Get when not set. Nothing: the fallback colour shows.
    std::function<const Sprite*(const std::string& name)> sprite;
};

// Builds the tree as the last child of parent. The root is left inactive, so that a page added
// to it is bound before its creation hook runs; the caller activates it.
Layout BuildLayout(const LayoutFile& file, GameObject* parent, const LayoutContext& context);
// ReadLayout and BuildLayout in one.
Layout LoadLayout(const std::string& page, GameObject* parent, const LayoutContext& context);

}  // namespace engine::ui
