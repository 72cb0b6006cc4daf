/*
 * Turns property names into integer ids shared by all materials, and looks up a material's values
 * by them.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Ids {
    std::mutex mutex;
    std::unordered_map<std::string, int> byName;
    std::vector<std::string> names;
};
// Built on first use, so static initialisers elsewhere can already ask for ids.
Ids& I() {
    static Ids ids;
    return ids;
}
}  // namespace

int Material::PropertyToID(const std::string& name) {
    Ids& ids = I();
    std::lock_guard<std::mutex> lock(ids.mutex);
    auto it = ids.byName.find(name);
    if (it != ids.byName.end()) return it->second;
    // The id is the name's index in names; entries are never removed, so it stays valid.
    int id = static_cast<int>(ids.names.size());
    ids.names.push_back(name);
    ids.byName.emplace(name, id);
    return id;
}

std::string Material::PropertyName(int id) {
    Ids& ids = I();
    std::lock_guard<std::mutex> lock(ids.mutex);
    if (id < 0 || static_cast<size_t>(id) >= ids.names.size()) return {};
    // Returned as a copy made under the lock, since a later insert may move the strings.
    return ids.names[static_cast<size_t>(id)];
}

float Material::GetFloat(int id, float fallback) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(int id, Color fallback) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? fallback : it->second;
}

}  // namespace engine
