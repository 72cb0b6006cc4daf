#include "flow/UnlockRepair.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

template <typename Item>
void Repair(const char* what, const std::vector<Item>& items, std::vector<std::string>& unlocked,
            const std::optional<std::string>& selected, const std::function<void(std::string)>& select,
            std::vector<std::string>& notes) {
    if (items.empty()) return;
    auto known = [&](const std::string& name) {
        return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.Name == name; });
    };
    if (std::none_of(unlocked.begin(), unlocked.end(), known)) {
        unlocked.push_back(items.front().Name);
        notes.push_back(std::string(what) + ": no known one was unlocked; unlocked " + items.front().Name);
    }
    const bool selectionUnlocked =
        selected && std::find(unlocked.begin(), unlocked.end(), *selected) != unlocked.end();
    if (!selectionUnlocked) {
        const std::string first = *std::find_if(unlocked.begin(), unlocked.end(), known);
        notes.push_back(std::string(what) + ": the selection " + (selected ? "\"" + *selected + "\"" : "(none)") +
                        " is not unlocked; selected " + first);
        select(first);
    }
}

}  // namespace

std::vector<std::string> RepairUnlocks(RecordData& record, const WaterPuzzle::PuzzleDatabase& db) {
    std::vector<std::string> notes;
    Repair("bottle skins", db.Skins, record.UnlockedBottleNames(), record.SelectedBottleName(),
           [&](std::string n) { record.SetSelectedBottleName(std::move(n)); }, notes);
    Repair("backgrounds", db.BackGrounds, record.UnlockBgNames(), record.SelectedBgName(),
           [&](std::string n) { record.SetSelectedBgName(std::move(n)); }, notes);
    Repair("caps", db.Caps, record.UnlockedCapNames(), record.SelectCapName(),
           [&](std::string n) { record.SetSelectCapName(std::move(n)); }, notes);
    return notes;
}
