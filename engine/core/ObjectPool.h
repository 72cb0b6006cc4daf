#pragma once
// Named pools of scene objects built by a template function. A pooled object goes back to its
// pool when it is deactivated, so callers simply SetActive(false) when they are done with it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class ObjectPool;

// Marks an object as belonging to a pool; its deactivation returns it there.
class PooledObject : public Component {
public:
    ObjectPool* pool = nullptr;
    bool inUse = false;
    void OnDisable() override;
    void OnDestroy() override;
};

class ObjectPool {
public:
    using Factory = std::function<GameObject*()>;

    // Builds initialSize objects at once (inactive, under parent when given).
    ObjectPool(std::string name, Factory factory, int initialSize, bool canGrow, GameObject* parent);

    const std::string& name() const { return name_; }
    // An inactive object made active, or a new one when all are in use and the pool may grow;
    // nullptr when it may not.
    GameObject* Get();
    // Deactivates the object and takes it back; objects of other pools are ignored.
    void Return(GameObject* object);
    int CountAll() const { return static_cast<int>(objects_.size()); }
    int CountInUse() const;
    GameObject* parent() const { return parent_; }

    // Named registry of pools.
    static ObjectPool* Create(const std::string& name, Factory factory, int initialSize, bool canGrow,
                              GameObject* parent = nullptr);
    static ObjectPool* Find(const std::string& name);
    static void ClearAll();  // forgets every pool (their objects belong to scenes)

private:
    friend class PooledObject;
    GameObject* Grow();
    void MarkFree(PooledObject* p);
    void Forget(PooledObject* p);

    std::string name_;
    Factory factory_;
    bool canGrow_;
    GameObject* parent_;
    std::vector<GameObject*> objects_;
    std::vector<PooledObject*> markers_;
};

}  // namespace engine
