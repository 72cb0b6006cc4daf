/*
 * Translates between a kind of item and the places that hold its data. The level database lists
 * items by index, while the record stores owned and selected items by name, so Name and IndexOf
 * convert between the two. Nothing is cached: each lookup goes back to the database or the record,
 * and without a database the lists count as empty.
 */
#include "shop/ShopItems.h"

#include <algorithm>

#include "flow/GameController.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordData.h"

namespace ShopItems {

const std::string* Name(ItemType kind, int index) {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    // The result points into the database's own list, so a caller that needs the name for longer
    // should copy it.
    if (!db || index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    switch (kind) {
        case ItemType::Background: return i < db->BackGrounds.size() ? &db->BackGrounds[i].Name : nullptr;
        case ItemType::Bottle: return i < db->Skins.size() ? &db->Skins[i].Name : nullptr;
        case ItemType::Cap: return i < db->Caps.size() ? &db->Caps[i].Name : nullptr;
    }
    return nullptr;
}

int Count(ItemType kind) {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db) return 0;
    switch (kind) {
        case ItemType::Background: return static_cast<int>(db->BackGrounds.size());
        case ItemType::Bottle: return static_cast<int>(db->Skins.size());
        case ItemType::Cap: return static_cast<int>(db->Caps.size());
    }
    return 0;
}

int IndexOf(ItemType kind, const std::string& name) {
    // i stays below Count, so Name does not return null here; with no database Count is 0 and the
    // result is -1.
    for (int i = 0, n = Count(kind); i < n; ++i)
        if (*Name(kind, i) == name) return i;
    return -1;
}

const std::vector<std::string>& Owned(const RecordData& record, ItemType kind) {
    switch (kind) {
        case ItemType::Background: return record.UnlockBgNames();
        case ItemType::Bottle: return record.UnlockedBottleNames();
        case ItemType::Cap: return record.UnlockedCapNames();
    }
    return record.UnlockBgNames();
}

bool Owns(const RecordData& record, ItemType kind, const std::string& name) {
    const auto& owned = Owned(record, kind);
    // An exact, case-sensitive match on the name.
    return std::find(owned.begin(), owned.end(), name) != owned.end();
}

// An empty optional means that nothing of this kind has been selected.
const std::optional<std::string>& Selected(const RecordData& record, ItemType kind) {
    switch (kind) {
        case ItemType::Background: return record.SelectedBgName();
        case ItemType::Bottle: return record.SelectedBottleName();
        case ItemType::Cap: return record.SelectCapName();
    }
    return record.SelectedBgName();
}

// Changes only the record. Charging coins and showing the item in the scene are left to the
// caller.
void UnlockAndSelect(RecordData& record, ItemType kind, const std::string& name) {
    switch (kind) {
        case ItemType::Background:
            record.UnlockBg(name);
            record.SetSelectedBgName(name);
            break;
        case ItemType::Bottle:
            record.UnlockBottle(name);
            record.SetSelectedBottleName(name);
            break;
        case ItemType::Cap:
            record.UnlockCap(name);
            record.SetSelectCapName(name);
            break;
    }
}

}  // namespace ShopItems
