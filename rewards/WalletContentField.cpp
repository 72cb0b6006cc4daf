/*
 * Registers the row's own press handler and looks up the withdraw button's second child, giving
 * null when there are fewer than two.
 */
#include "rewards/WalletContentField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void WalletContentField::Awake() {
    if (getCashBtn) getCashBtn->onClick.AddListener(this, &WalletContentField::GetCash);
}

engine::GameObject* WalletContentField::Marker() const {
    if (!getCashBtn || getCashBtn->transform()->childCount() < 2) return nullptr;
    return getCashBtn->transform()->GetChild(1)->gameObject();
}
