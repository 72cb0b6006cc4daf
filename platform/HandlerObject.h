#pragma once
// Base of the service handlers: each lives on a scene object of its own, named exactly after
// its class (the native host addresses its replies to these names), created on first access and
// kept across scene loads. Not a Singleton<T>: that one would add " (Singleton)" to the name.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Quorlen::Tools {

// Unbinds a handler that is going away from whichever facade holds it, so a late call (a record
// setter at shutdown, say) finds no handler instead of a destroyed one.
void ForgetHandler(const engine::Component* handler);

template <typename T>
class HandlerObject : public engine::Component {
public:
    static T* Instance() {
        if (!s_instance) {
            engine::GameObject* go = engine::GameObject::Create(T::kObjectName);
            engine::GameObject::DontDestroyOnLoad(go);
            s_instance = go->AddComponent<T>();
        }
        return s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }
    // Forgets the instance (tests; the engine reset destroys the object itself).
    static void ResetForTests() { s_instance = nullptr; }

    void OnDestroy() override {
        if (s_instance == static_cast<T*>(this)) s_instance = nullptr;
        ForgetHandler(this);
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace Quorlen::Tools
