/*
 * Assembles small UI object trees from the engine's factory calls. Picture settles the sprite or
 * fallback colour, and SpriteButton builds on it by adding a Button and a text child. TextLink
 * starts from a bare transparent image instead. Both kinds of button keep their text in a child
 * object, which is where LabelOf finds it.
 */
#include "flow/pages/PageWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace PageWidgets {

namespace ui = engine::ui;

engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = ui::CreateObject(name, parent);
    ui::Rect(go)->StretchToParent();
    return go;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                       engine::Color fallback) {
    // An empty name skips the lookup and counts as a missing sprite. A found sprite is tinted
    // white, which leaves its own colours unchanged.
    const engine::Sprite* s = sprite.empty() ? nullptr : engine::Sprites::Get(sprite);
    engine::Image* image = ui::CreateImage(name, parent, s, s ? engine::Color::White() : fallback);
    image->type = s && !s->border.empty() ? engine::ImageType::Sliced : engine::ImageType::Simple;
    return image;
}

engine::Button* SpriteButton(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                             engine::Color fallback, const std::string& label, float fontSize,
                             engine::Color labelColor) {
    engine::Image* face = Picture(name, parent, sprite, fallback);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    engine::Text* text = ui::CreateText("Text", face->gameObject(), label, fontSize, labelColor);
    text->rectTransform()->StretchToParent(16, 8, 16, 12);
    text->resizeTextForBestFit = true;
    // Best fit may shrink a long label down to half the requested size: 40 gives a minimum of 20.
    text->resizeTextMinSize = fontSize * 0.5f;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return button;
}

engine::Button* TextLink(const std::string& name, engine::GameObject* parent, const std::string& label, float fontSize,
                         engine::Color color) {
    engine::Image* face = ui::CreateImage(name, parent, nullptr, engine::Color::Clear());
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    engine::Text* text = ui::CreateText("Text", face->gameObject(), label, fontSize, color);
    text->rectTransform()->StretchToParent();
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // The button's visual feedback has to act on the text, because the face is transparent and a
    // tint on it would not show.
    button->targetGraphic = text;
    return button;
}

engine::Text* LabelOf(engine::Button* button) {
    // Passing true includes inactive children, so a label is also found while its page is still
    // hidden.
    return button ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace PageWidgets
