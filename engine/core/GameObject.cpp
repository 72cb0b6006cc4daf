/*
 * Creates scene objects, links them into the transform tree and passes activation changes on to
 * their components. A scene owns each object through a unique_ptr, the object owns its transform
 * and components, and the links between parent and child are plain pointers. Activation is worked
 * out by walking up the parents rather than cached, so a change in one object reaches its subtree
 * through PropagateActive, which calls Engine to run the hooks. Destroy only forwards to Engine,
 * which decides when memory is released.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::unique_ptr<Transform> MakePlainTransform(GameObject* go) { return std::make_unique<Transform>(go); }
}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the transform.
    components_.clear();
    if (transform_) {
        transform_->DetachFromParent();
        // Surviving children become roots instead of keeping a pointer to a freed parent.
        for (Transform* child : transform_->children()) child->parent_ = nullptr;
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CreateWith(std::move(name), parent, &MakePlainTransform);
}

GameObject* GameObject::CreateWith(std::string name, GameObject* parent,
                                   std::unique_ptr<Transform> (*makeTransform)(GameObject*)) {
    Scene* scene = parent ? parent->scene_ : Engine::Get().activeScene();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    go->transform_ = makeTransform(go.get());
    GameObject* raw = scene->Adopt(std::move(go));
    if (parent) raw->transform_->SetParent(parent->transform_.get(), false);
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    Engine::Get().ScheduleDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Engine::Get().ScheduleDestroy(component);
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : Engine::Get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only roots move; a child follows its root.
    Transform* t = object->transform_.get();
    while (t->parent()) t = t->parent();
    GameObject* root = t->gameObject();
    root->MoveTreeToScene(Engine::Get().persistentScene());
}

void GameObject::MoveTreeToScene(Scene* target) {
    if (!target || scene_ == target) return;
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{transform_.get()};
    while (!stack.empty()) {
        Transform* cur = stack.back();
        stack.pop_back();
        tree.push_back(cur->gameObject());
        for (Transform* c : cur->children()) stack.push_back(c);
    }
    for (GameObject* go : tree) {
        if (go->scene_ == target) continue;
        auto owned = go->scene_->Release(go);
        // Only ownership moves; the object keeps its address, so pointers to it remain valid.
        go->scene_ = target;
        if (owned) target->Adopt(std::move(owned));
    }
}

bool GameObject::activeInHierarchy() const {
    // The walk starts at this object, so its own flag or one inactive or destroyed ancestor is
    // enough to make the result false.
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (!t->gameObject()->active_ || t->gameObject()->destroyed_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    // Taken before the flag flips. Under an inactive parent the result is false before and after,
    // so no hook runs until the parent is activated.
    bool was = activeInHierarchy();
    active_ = active;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    // Collect the subtree first: hooks may reparent or create objects.
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{transform_.get()};
    while (!stack.empty()) {
        Transform* cur = stack.back();
        stack.pop_back();
        GameObject* go = cur->gameObject();
        // This object is exempt because its own flag is already false during a deactivation, yet
        // its components still need OnDisable.
        if (go != this && !go->active_) continue;  // an inactive child stays as it was
        tree.push_back(go);
        auto& ch = cur->children();
        // Pushed in reverse so the first child is popped first: children A, B are visited as A, B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    Engine& e = Engine::Get();
    for (GameObject* go : tree) {
        // Copied because a hook may add a component and reallocate components_.
        std::vector<Component*> comps;
        for (auto& c : go->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            if (now) e.CallAwakeAndEnable(c);
            else e.CallDisable(c);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    Engine::Get().RegisterComponent(raw);
    // On an active object Awake, and OnEnable if enabled, run before AddComponent returns; on an
    // inactive one they wait for PropagateActive.
    if (activeInHierarchy()) Engine::Get().CallAwakeAndEnable(raw);
}

void GameObject::MarkDestroyed() { destroyed_ = true; }

}  // namespace engine
