#pragma once
// Base of the run-wide managers: Instance finds the one scene object of T or creates it.
#include <functional>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace singleton_detail {
// "Quorlen::OfflineTimeManager" -> "Quorlen.OfflineTimeManager", as the type's full name.
std::string FullTypeName(const std::type_info& type);
// Every Singleton<T> that was touched registers how to forget its instance (tests).
void RegisterReset(void (*reset)());
void ResetAll();
}  // namespace singleton_detail

template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (m_ShuttingDown) return nullptr;
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Instance) {
            Register();
            m_Instance = engine::FindObjectOfType<T>();
            if (!m_Instance) {
                auto* go = engine::GameObject::Create(singleton_detail::FullTypeName(typeid(T)) + " (Singleton)");
                engine::GameObject::DontDestroyOnLoad(go);
                m_Instance = go->template AddComponent<T>();
            }
        }
        return m_Instance;
    }

    // Forgets the instance and the shutting-down mark (tests start from a clean slate).
    static void ResetForTests() {
        m_ShuttingDown = false;
        m_Instance = nullptr;
    }

    void OnDestroy() override { m_ShuttingDown = true; }

protected:
    Singleton() { Register(); }

private:
    static void Register() {
        static bool registered = false;
        if (!registered) {
            registered = true;
            singleton_detail::RegisterReset(&Singleton<T>::ResetForTests);
        }
    }

    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline T* m_Instance = nullptr;
};
