#include "rewards/WalletContentField.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void WalletContentField::Awake() {
    if (getCashBtn) getCashBtn->onClick.AddListener(this, &WalletContentField::GetCash);
}

engine::GameObject* WalletContentField::Marker() const {
    if (!getCashBtn || getCashBtn->transform()->childCount() < 2) return nullptr;
    return getCashBtn->transform()->GetChild(1)->gameObject();
}

void WalletContentField::ShowAvailable(bool available) {
    if (!getCashBtn) return;
    if (auto* face = getCashBtn->gameObject()->GetComponent<engine::Image>())
        if (const engine::Sprite* sprite = engine::Sprites::Get(available ? "button_yellow.png" : "button_grey.png")) face->sprite = sprite;
    if (auto* label = getCashBtn->gameObject()->GetComponentInChildren<engine::Text>())
        label->color = available ? engine::Color{0.52f, 0.25f, 0.05f, 1} : engine::Color{0.36f, 0.38f, 0.42f, 1};
}
