/*
 * Keeps a scene's objects in one flat list that owns them, while the parent and child links
 * between their transforms are raw pointers that own nothing.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
    // Children hold raw pointers to parents: break the tree before freeing in any order.
    for (auto& o : objects_) {
        for (Transform* child : o->transform()->children()) child->parent_ = nullptr;
        o->transform()->children_.clear();
        o->transform()->parent_ = nullptr;
    }
    objects_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    // Objects marked destroyed can still be in the list, so they are passed over.
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->isDestroyed()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

// Hands ownership to the caller and keeps the order of the rest; null when the object is not in
// this scene.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

}  // namespace engine
