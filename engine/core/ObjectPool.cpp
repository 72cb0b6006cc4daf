/*
 * Hands out scene objects built by a factory and takes them back for reuse. Each object carries a
 * PooledObject marker whose callbacks tell the pool when it is disabled or destroyed, so the
 * pool's lists follow what happens in the scene. Pools live in a static registry that owns them,
 * while the objects are held only by raw pointer. A pool pointer from Create or Find is good until
 * that name is created again or ClearAll runs.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<ObjectPool>>& Registry() {
    static std::map<std::string, std::unique_ptr<ObjectPool>> pools;
    return pools;
}
}  // namespace

void PooledObject::OnDisable() {
    // pool is null once the pool has been replaced or cleared, so objects that outlive it no
    // longer call into it.
    if (pool && inUse) pool->MarkFree(this);
}

ObjectPool::ObjectPool(std::string name, Factory factory, int initialSize, bool canGrow, GameObject* parent)
    : name_(std::move(name)), factory_(std::move(factory)), canGrow_(canGrow), parent_(parent) {
    for (int i = 0; i < initialSize; ++i) Grow();
}

GameObject* ObjectPool::Grow() {
    GameObject* go = factory_ ? factory_() : nullptr;
    if (!go) {
        Log::Error("ObjectPool " + name_ + ": the template built nothing");
        return nullptr;
    }
    if (parent_) go->transform()->SetParent(parent_->transform(), false);
    auto* marker = go->GetComponent<PooledObject>();
    // A template may already carry the marker; reusing it keeps one per object.
    if (!marker) marker = go->AddComponent<PooledObject>();
    marker->pool = this;
    // Cleared before SetActive(false), so that OnDisable does not treat this first deactivation as
    // a return.
    marker->inUse = false;
    go->SetActive(false);
    // objects_ and markers_ are parallel: index i in both means the same object, so they must grow
    // and shrink together.
    objects_.push_back(go);
    markers_.push_back(marker);
    return go;
}

GameObject* ObjectPool::Get() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Both conditions are needed: an object switched on by other code without Get is active
        // though not marked in use, and is passed over.
        if (!markers_[i]->inUse && !objects_[i]->activeSelf()) {
            markers_[i]->inUse = true;
            objects_[i]->SetActive(true);
            return objects_[i];
        }
    }
    if (!canGrow_) return nullptr;
    GameObject* go = Grow();
    if (!go) return nullptr;
    // Grow appends the new marker last, so back() belongs to go.
    markers_.back()->inUse = true;
    go->SetActive(true);
    return go;
}

void ObjectPool::Return(GameObject* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end()) return;
    auto* marker = markers_[static_cast<size_t>(it - objects_.begin())];
    // With the flag already cleared, OnDisable finds nothing to do during the SetActive call
    // below.
    marker->inUse = false;
    object->SetActive(false);
    if (parent_ && object->transform()->parent() != parent_->transform())
        object->transform()->SetParent(parent_->transform(), false);
}

// Only the flag changes. An object that was moved elsewhere and then simply deactivated keeps its
// current parent, unlike one given to Return.
void ObjectPool::MarkFree(PooledObject* p) { p->inUse = false; }

void PooledObject::OnDestroy() {
    if (pool) pool->Forget(this);
    pool = nullptr;
}

void ObjectPool::Forget(PooledObject* p) {
    auto it = std::find(markers_.begin(), markers_.end(), p);
    if (it == markers_.end()) return;
    // The index is taken before erase invalidates the iterator, and then removes the matching
    // entry from objects_.
    auto i = it - markers_.begin();
    markers_.erase(it);
    objects_.erase(objects_.begin() + i);
}

int ObjectPool::CountInUse() const {
    return static_cast<int>(std::count_if(markers_.begin(), markers_.end(), [](auto* m) { return m->inUse; }));
}

ObjectPool* ObjectPool::Create(const std::string& name, Factory factory, int initialSize, bool canGrow,
                               GameObject* parent) {
    auto& reg = Registry();
    // A pool made again under a name replaces the old one; its objects stay in their scene but
    // no longer point at the pool that is freed here.
    if (auto old = reg.find(name); old != reg.end())
        for (auto* m : old->second->markers_) m->pool = nullptr;
    auto pool = std::make_unique<ObjectPool>(name, std::move(factory), initialSize, canGrow, parent);
    ObjectPool* raw = pool.get();
    // The assignment destroys any old pool of this name, which is why its markers were detached
    // first.
    reg[name] = std::move(pool);
    return raw;
}

ObjectPool* ObjectPool::Find(const std::string& name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it == reg.end() ? nullptr : it->second.get();
}

void ObjectPool::ClearAll() {
    for (auto& [name, pool] : Registry())
        for (auto* m : pool->markers_) m->pool = nullptr;
    Registry().clear();
}

}  // namespace engine
