#pragma once
// The shop (page id Shop): three tabs of six tiles for the background, the bottle skin and the
// bottle cap. Even tiles are bought with coins, odd tiles unlocked by a rewarded video; owned
// items are put in use with a tap, saved in the record and applied at once to the background and
// every bottle. A video button grants free coins. The page slides down from above the screen and
// back up.
#include <array>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"
#include "flow/core/Event.h"
#include "shop/ItemType.h"

namespace engine {
class Button;
class RectTransform;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine
#include "shop/ContentField.h"

class ShopPage : public UIBasePage {
public:
    static constexpr int kTileCount = 6;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kAdvertDelaySeconds = 1.0f;
    static constexpr int kAdvertAboveLevel = 1;

    // The tab on show; kept across openings. The challenge rewards choose the tab of the item
    // they grant through ShowTab.
    static inline ItemType nowChosen = ItemType::Background;

    // Set on the scene object (by the template) ---------------------------------------------------
    engine::Button* closeBtn = nullptr;
    engine::Button* bottleBtn = nullptr;      // tab buttons: child 0 is the "selected" highlight
    engine::Button* backgroundBtn = nullptr;
    engine::Button* capBtn = nullptr;
    engine::Button* buyBtn = nullptr;         // clickable while the coins reach the price
    engine::Button* watchBtn = nullptr;       // free coins for a video
    engine::Text* coinCount = nullptr;
    engine::Text* unlockcoinCostText = nullptr;
    engine::Text* watchCoinText = nullptr;    // the free-coins amount on watchBtn
    std::array<ContentField*, kTileCount> contentFields{};

    // Prices, copied from the tuning values on creation.
    int _bgCoinCost = 500;
    int _bottleCoinCost = 500;
    int _capCoinCost = 500;
    int _watchCoinGain = 500;

    // The tab that the next opening shows (a challenge reward shows its kind).
    static void ShowTab(ItemType kind) { nowChosen = kind; }
    // Puts item `index` of the nowChosen kind in use: the record's selected name, and the
    // background or every bottle at once. Does not save.
    static void ChangeOptions(int index);
    static void ChangeOptions(ItemType kind, int index);

    static constexpr const char* kLayout = "ShopPage";
    // The page's widgets and each tile's parts; the template puts a ContentField on each tile.
    void BindLayout(const engine::ui::Layout& layout);
    std::array<ContentField::Parts, kTileCount> tileParts{};

    void Awake() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnDestroy() override;

    // Buttons ---------------------------------------------------------------------------------
    void OnCloseClick();
    void OnBottleClick();
    void OnBackgroundClick();
    void OnCapClick();
    void OnSelectContentField(int index);
    void OnBuyBtnClick(int index);
    void OnWatchBtnClick();
    // buyBtn's own action, bound by the template: buys the first coin item of the tab not owned.
    void OnBuyNextClick();

    // Tile looks ------------------------------------------------------------------------------
    void ChooseContent(int index);
    void RefreshContents(ItemType skinTypeChosen);
    void ContentFieldsLock();
    void ContentFieldsCheckInit(ItemType itemType);
    void RefreshCoinCostContent();
    // The handler of "OnFirstGuideUpdate"; the argument is not used.
    void UpdateBuyBtn(int index);

    // The index of the kind's selected item, or -1.
    static int SelectedIndex(ItemType kind);
    // The price a purchase on that tab charges.
    int CoinCostOf(ItemType kind) const;
    // The first coin tile of the shown tab whose item is not owned, or -1.
    int NextCoinItem() const;
    bool IsSliding() const;

    static UIBasePage* Template(engine::GameObject* parent);
    static void ResetStatics() { nowChosen = ItemType::Background; }

private:
    void OnTabClick(ItemType kind);
    void HighlightTab(ItemType kind);
    void RefreshCoinText();
    void SetPriceText(ItemType kind);
    // The prices of the tuning values. The pages are made before the game controller reads the
    // tuning, so they are taken again when the page opens.
    void CopyPrices();
    float ScreenHeight() const;
    engine::Routine ShowAD();

    EventConnection coinSubscription_;
    engine::RectTransform* trans = nullptr;
    engine::TweenPtr slide_;
    bool closing_ = false;
};
