// The shop's bindings to its layout (content/ui/ShopPage.json): the panel with the title, the
// coins and the close button, three tab buttons (each with its highlight as first child), six
// item tiles in two rows, and the buy and free-coins buttons under them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pagekit/PageLayout.h"
#include "shop/ShopPage.h"

void ShopPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("BackgroundTab", backgroundBtn);
    layout.Bind("BottleTab", bottleBtn);
    layout.Bind("CapTab", capBtn);
    layout.Bind("BuyButton", buyBtn);
    layout.Bind("WatchButton", watchBtn);
    layout.Bind("CoinCount", coinCount);
    layout.Bind("BuyButton/Text", unlockcoinCostText);
    layout.Bind("WatchButton/Text", watchCoinText);
    for (int k = 0; k < kTileCount; ++k) {
        const std::string tile = "Tile" + std::to_string(k);
        ContentField::Parts& parts = tileParts[static_cast<std::size_t>(k)];
        layout.Bind(tile, parts.root);
        layout.Bind(tile, parts.button);
        layout.Bind(tile + "/Item", parts.item);
        layout.Bind(tile + "/LockedItem", parts.lockedItem);
        layout.Bind(tile + "/LockedStatus", parts.lockedStatus);
        layout.Bind(tile + "/ConditionFalseLockedStatus", parts.conditionFalseLockedStatus);
        layout.Bind(tile + "/Check", parts.check);
        layout.Bind(tile + "/UseStatus", parts.useStatus);
        // Coin tiles show the price on their marker; video tiles show a video mark instead.
        if (k % 2 == 0) layout.Bind(tile + "/LockedStatus/Price", parts.price);
    }
}

UIBasePage* ShopPage::Template(engine::GameObject* parent) {
    ShopPage* page = PageLayout::Build<ShopPage>(parent);
    for (int k = 0; k < kTileCount; ++k) {
        const ContentField::Parts& parts = page->tileParts[static_cast<std::size_t>(k)];
        page->contentFields[static_cast<std::size_t>(k)] = ContentField::Attach(parts);
        // Smaller rounded corners than the sprite's own, to match the picture's.
        if (parts.lockedItem)
            if (auto* veil = parts.lockedItem->GetComponent<engine::Image>()) veil->pixelsPerUnitMultiplier = 2;
    }
    if (auto* purse = page->coinCount ? page->coinCount->transform()->parent() : nullptr)
        if (auto* image = purse->gameObject()->GetComponent<engine::Image>()) image->pixelsPerUnitMultiplier = 2;
    // The page leaves buyBtn's action to its scene object: it buys the next coin item.
    if (page->buyBtn) page->buyBtn->onClick.AddListener(page, &ShopPage::OnBuyNextClick);
    page->gameObject()->SetActive(true);
    return page;
}
