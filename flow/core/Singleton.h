#pragma once
// Base of the run-wide managers: Instance finds the one scene object of T or creates it.
#include <atomic>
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
        // Found once, read without the lock ever after: the game asks from its one thread,
        // many times a frame; only finding or creating the instance takes the lock.
        if (T* found = m_Instance.load(std::memory_order_acquire)) return found;
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Instance.load(std::memory_order_relaxed)) {
            Register();
            T* instance = engine::FindObjectOfType<T>();
            if (!instance) {
                auto* go = engine::GameObject::Create(singleton_detail::FullTypeName(typeid(T)) + " (Singleton)");
                engine::GameObject::DontDestroyOnLoad(go);
                instance = go->template AddComponent<T>();
            }
            m_Instance.store(instance, std::memory_order_release);
        }
        return m_Instance.load(std::memory_order_relaxed);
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
    static inline std::atomic<T*> m_Instance{nullptr};
};
