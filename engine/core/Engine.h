#pragma once
// The frame loop and scene registry. One Engine per process; tests reset it between cases.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;

class Engine {
public:
    static Engine& Get();

    // Scenes -------------------------------------------------------------------------------
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const;
    // Loads at the end of the current frame (at once when called outside a frame).
    void LoadScene(const std::string& name);
    // Loads over a few frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene* activeScene();
    Scene* persistentScene() { return persistent_.get(); }
    std::vector<Scene*> loadedScenes();

    // Frame --------------------------------------------------------------------------------
    // One whole frame: host messages, first-frame hooks, update, routines, tweens, late update,
    // end-of-frame routines, render, deferred destroys, pending scene loads.
    void Tick(float unscaledDt, double realDt);
    bool inFrame() const { return inFrame_; }
    // Hooks of the window layer: input polling before the frame, drawing after late update.
    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Hears every frame's time steps as the frame begins (a session recording keeps them).
    void SetTickObserver(std::function<void(float unscaledDt, double realDt)> observer) { tickObserver_ = std::move(observer); }

    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void PostToMainThread(std::function<void()> fn);

    // Application --------------------------------------------------------------------------
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void SetApplicationPaused(bool paused);
    // Runs quit hooks and destroys every object. Idempotent.
    void Shutdown();

    // Every live component, in creation order (for FindObjectOfType and the update walk).
    const std::vector<Component*>& components() const { return components_; }
    // Changes whenever a component is added or removed (never repeats): what was found among the
    // components by type holds until it changes.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    // Destroys everything and clears scenes, time, routines and tweens (tests).
    static void ResetForTests();

    // Internal: called by GameObject / Component.
    void RegisterComponent(Component* c);
    void ScheduleStart(Component* c);
    void NotifyEnabledChanged(Component* c, bool enabled);
    void ScheduleDestroy(GameObject* object);
    void ScheduleDestroy(Component* component);
    void CallAwakeAndEnable(Component* c);
    void CallDisable(Component* c);
    void DestroyNow(GameObject* object);

private:
    Engine();
    void RunStarts();
    void FlushDestroys();
    void ActivateScene(const std::string& name);
    void AdvanceAsyncLoads();
    void DestroyComponentNow(Component* c);
    void UnregisterComponent(Component* c);

    std::unordered_map<std::string, std::function<void()>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingScene_;
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int frames = 0;
    };
    std::vector<AsyncLoad> asyncLoads_;

    std::vector<Component*> components_;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t componentsVersion_ = 1;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;

    std::function<void()> inputHook_, renderHook_;
    std::function<void(float, double)> tickObserver_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

// First component of type T on an active object (or any object with includeInactive).
template <typename T>
T* FindObjectOfType(bool includeInactive = false);

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : Engine::Get().components()) {
        if (auto* t = dynamic_cast<T*>(c)) {
            GameObject* go = c->gameObject();
            if (go->isDestroyed()) continue;
            if (includeInactive || go->activeInHierarchy()) return t;
        }
    }
    return nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    // The renderer asks for its cameras and canvases every frame, and the scan casts every live
    // component: the components of type T are kept until a component comes or goes.
    static std::uint64_t version = 0;
    static std::vector<T*> ofType;
    const Engine& engine = Engine::Get();
    if (version != engine.componentsVersion()) {
        ofType.clear();
        for (Component* c : engine.components())
            if (auto* t = dynamic_cast<T*>(c)) ofType.push_back(t);
        version = engine.componentsVersion();
    }
    std::vector<T*> out;
    for (T* t : ofType) {
        const GameObject* go = static_cast<Component*>(t)->gameObject();
        if (!go->isDestroyed() && (includeInactive || go->activeInHierarchy())) out.push_back(t);
    }
    return out;
}
}  // namespace engine
