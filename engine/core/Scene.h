#pragma once
// A scene owns its objects. Scenes are registered by name with a builder function (our
// "scene file"); loading one destroys the objects of the previous scene that were not marked
// to survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Progress of an asynchronous scene load; activation can be held back by the loading screen.
struct AsyncOperation {
    float progress = 0;            // 0 to 0.9 while loading, 1 when activated
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace engine
