#pragma once
// One item tile of the shop: the item's picture and the markers of its four looks (not owned,
// not owned and too few coins, owned, in use). A tap on the tile calls back with its index.
#include <functional>

#include "engine/core/Component.h"
#include "shop/ItemType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ContentField : public engine::Component {
public:
    enum class Look { Lock, ConditionFalseLock, Deselect, Select };

    // Set on the scene object (by the template).
    engine::Image* contentFieldItem = nullptr;                // the item's picture
    engine::GameObject* lockedItem = nullptr;                 // a veil over a picture not owned
    engine::GameObject* lockedStatus = nullptr;               // how to unlock it (price or video)
    engine::GameObject* conditionFalseLockedStatus = nullptr; // too few coins for it
    engine::GameObject* check = nullptr;                      // in use
    engine::GameObject* useStatus = nullptr;                  // owned: tap to use
    engine::Button* contentFieldBtn = nullptr;
    engine::Text* priceText = nullptr;                        // coin tiles: the price on the marker

    // The widgets of one tile, as its layout names them.
    struct Parts {
        engine::GameObject* root = nullptr;
        engine::Image* item = nullptr;
        engine::GameObject* lockedItem = nullptr;
        engine::GameObject* lockedStatus = nullptr;
        engine::GameObject* conditionFalseLockedStatus = nullptr;
        engine::GameObject* check = nullptr;
        engine::GameObject* useStatus = nullptr;
        engine::Button* button = nullptr;
        engine::Text* price = nullptr;
    };
    // The tile's component on its root, with its fields set from the parts, in the Lock look.
    static ContentField* Attach(const Parts& parts);

    // A tap on the tile calls onUseClick(index).
    void InitializeContent(int index, std::function<void(int)> onUseClick);
    // Shows the shop picture of item `index` of that kind; a tile past the end of the list hides.
    void RefreshContent(int index, ItemType skinTypeChosen);

    void Lock();
    void ConditionFalseLock();
    void Deselect();
    void Select();

    // Which look the markers show now (read from the markers, not remembered).
    Look CurrentLook() const;
    bool ShowsLockedStatus() const;
    bool ShowsUseStatus() const;

private:
    void Show(bool locked, bool conditionFalse, bool owned, bool inUse, bool button);
    void OnTap();

    int index_ = 0;
    std::function<void(int)> onUseClick_;
};
