#pragma once
// The shop's items by kind: the level database's lists and the record's owned and selected names.
#include <optional>
#include <string>
#include <vector>

#include "shop/ItemType.h"

class RecordData;

namespace ShopItems {

// The name of item `index` of the kind's list, or nothing.
const std::string* Name(ItemType kind, int index);
int Count(ItemType kind);
// The first item of the kind's list with that name, or -1.
int IndexOf(ItemType kind, const std::string& name);

const std::vector<std::string>& Owned(const RecordData& record, ItemType kind);
bool Owns(const RecordData& record, ItemType kind, const std::string& name);
const std::optional<std::string>& Selected(const RecordData& record, ItemType kind);
// Owns the item and makes it the kind's selected one (neither applies nor saves).
void UnlockAndSelect(RecordData& record, ItemType kind, const std::string& name);

}  // namespace ShopItems
