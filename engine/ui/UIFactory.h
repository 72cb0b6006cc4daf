#pragma once
// Helpers for page templates that build UI trees in code.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Canvas;
class Image;
class Text;
class Button;
class Sprite;
class RectTransform;

namespace ui {

// An object with a RectTransform under parent, anchored at the parent's centre, 100 x 100.
GameObject* CreateObject(const std::string& name, GameObject* parent);
// A root canvas object (surviving nothing special) with the given sorting order.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
// Full-parent image (stretched) or one placed at anchor/position/size.
Image* CreateImage(const std::string& name, GameObject* parent, const Sprite* sprite, Color color = Color::White());
Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                 Color color = Color::White());
// A button with a background image (its target graphic) and, when label is not empty, a child
// text "Text" stretched over it.
Button* CreateButton(const std::string& name, GameObject* parent, const Sprite* sprite, const std::string& label,
                     float fontSize = 36, Color labelColor = Color::White());
RectTransform* Rect(GameObject* go);

}  // namespace ui
}  // namespace engine
