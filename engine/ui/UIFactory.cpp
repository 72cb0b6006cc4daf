/*
 * Builds UI objects in code and returns the component that the caller will go on to configure.
 * CreateObject supplies the base object for images and texts, and CreateButton combines an image,
 * a button and an optional label from the other helpers. CreateCanvas makes its own object without
 * a parent.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Null in gives null out, so callers need not test the object first.
RectTransform* Rect(GameObject* go) { return go ? AsRect(go->transform()) : nullptr; }

GameObject* CreateObject(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::CreateWith(name, parent, &RectTransform::Make);
    if (RectTransform* rt = Rect(go)) rt->setAnchoredPosition({0, 0});
    return go;
}

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateWith(name, nullptr, &RectTransform::Make);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // Laid out at once instead of waiting for the next BuildUIDrawList.
    c->UpdateLayout();
    return c;
}

Image* CreateImage(const std::string& name, GameObject* parent, const Sprite* sprite, Color color) {
    GameObject* go = CreateObject(name, parent);
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    // A sprite with a border is sliced, so its edges keep their thickness when the image is
    // resized.
    if (sprite && !sprite->border.empty()) img->type = ImageType::Sliced;
    if (sprite) img->SetNativeSize();
    return img;
}

Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize, Color color) {
    GameObject* go = CreateObject(name, parent);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Button* CreateButton(const std::string& name, GameObject* parent, const Sprite* sprite, const std::string& label,
                     float fontSize, Color labelColor) {
    Image* bg = CreateImage(name, parent, sprite);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    if (!label.empty()) {
        Text* t = CreateText("Text", bg->gameObject(), label, fontSize, labelColor);
        t->rectTransform()->StretchToParent(12, 6, 12, 10);
        t->resizeTextForBestFit = true;
        // The label may shrink to half its size to fit the button: 36 goes down to 18 at the
        // least.
        t->resizeTextMinSize = fontSize * 0.5f;
    }
    return b;
}

}  // namespace engine::ui
