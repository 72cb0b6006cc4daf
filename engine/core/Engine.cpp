#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// Frames an asynchronous load takes to reach 0.9, so that a loading bar has something to show.
constexpr int kAsyncLoadFrames = 10;
}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

// The persistent scene is separate from active_, so ActivateScene leaves its objects alone.
Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

// Scenes ---------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    builders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return builders_.count(name) != 0; }

Scene* Engine::activeScene() {
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    return active_.get();
}

std::vector<Scene*> Engine::loadedScenes() {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(persistent_.get());
    return out;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // Only one name is kept, so the last request in a frame wins.
    if (inFrame_) pendingScene_ = name;
    else ActivateScene(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // An unknown name still returns an operation, already done, so a caller waiting on isDone
        // doesn't hang.
        op->isDone = true;
        return op;
    }
    asyncLoads_.push_back({name, op, 0});
    return op;
}

void Engine::AdvanceAsyncLoads() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        auto& load = asyncLoads_[i];
        if (load.frames < kAsyncLoadFrames) {
            ++load.frames;
            // Frame 1 gives 0.09, frame 5 gives 0.45 and frame 10 gives 0.9, where progress stays
            // until activation is allowed.
            load.op->progress = 0.9f * static_cast<float>(load.frames) / kAsyncLoadFrames;
        }
        if (load.frames >= kAsyncLoadFrames && load.op->allowSceneActivation) {
            // Copied because the entry is erased and the builder may append loads, which can
            // reallocate the vector and end the reference.
            auto done = load;
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            ActivateScene(done.name);
            done.op->progress = 1.0f;
            // Set after ActivateScene, so isDone means the builder has already run.
            done.op->isDone = true;
            continue;
        }
        ++i;
    }
}

void Engine::ActivateScene(const std::string& name) {
    if (active_) {
        std::vector<GameObject*> roots = active_->GetRootGameObjects();
        // In a frame this only queues the roots, and the flush below destroys them; outside a
        // frame each goes at once.
        for (GameObject* r : roots) ScheduleDestroy(r);
        FlushDestroys();
    }
    // Replaced before the builder runs, so objects it creates without a parent land in the new
    // scene.
    active_ = std::make_unique<Scene>(name);
    auto it = builders_.find(name);
    if (it != builders_.end()) {
        // A copy keeps the callable alive if the builder registers its own scene name again.
        auto builder = it->second;
        SafeInvoke("Scene builder", builder);
    }
}

// Components -----------------------------------------------------------------------------------

void Engine::RegisterComponent(Component* c) {
    c->order_ = nextOrder_++;
    components_.push_back(c);
    ++componentsVersion_;
}

void Engine::UnregisterComponent(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) {
        components_.erase(it);
        ++componentsVersion_;
    }
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), c), pendingStarts_.end());
}

void Engine::ScheduleStart(Component* c) {
    // Disabling and re-enabling before the first Start must not queue the component twice.
    if (!c->started_ && std::find(pendingStarts_.begin(), pendingStarts_.end(), c) == pendingStarts_.end())
        pendingStarts_.push_back(c);
}

void Engine::CallAwakeAndEnable(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        SafeInvoke("Awake", [&] { c->Awake(); });
    }
    // Checked again after Awake, which may have disabled the component or deactivated its object.
    // Awake itself runs even for a disabled component.
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        SafeInvoke("OnEnable", [&] { c->OnEnable(); });
        ScheduleStart(c);
    }
}

void Engine::CallDisable(Component* c) {
    // Pairs each OnDisable with an earlier OnEnable; a component whose OnEnable hasn't run gets no
    // OnDisable.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    RoutineScheduler::Instance().StopAll(c);
    SafeInvoke("OnDisable", [&] { c->OnDisable(); });
}

void Engine::NotifyEnabledChanged(Component* c, bool enabled) {
    if (enabled) CallAwakeAndEnable(c);
    else CallDisable(c);
}

void Engine::RunStarts() {
    // Starts may add components whose own Start runs next frame, as engines do.
    auto starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Component* c : starts) {
        // A component skipped here while disabled is queued again by CallAwakeAndEnable when it is
        // enabled.
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        SafeInvoke("Start", [&] { c->Start(); });
    }
}

// Destruction ----------------------------------------------------------------------------------

void Engine::ScheduleDestroy(GameObject* object) {
    if (object->destroyed_) return;
    if (!inFrame_) {
        DestroyNow(object);
        return;
    }
    pendingDestroyObjects_.push_back(object);
}

void Engine::ScheduleDestroy(Component* component) {
    if (!inFrame_) {
        DestroyComponentNow(component);
        return;
    }
    pendingDestroyComponents_.push_back(component);
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    CallDisable(c);
    c->destroyed_ = true;
    // Catches routines that OnDisable started after CallDisable stopped the others.
    RoutineScheduler::Instance().StopAll(c);
    if (c->awoken_) SafeInvoke("OnDestroy", [&] { c->OnDestroy(); });
    // Tweens keyed to the component die with it: their setters capture it.
    Tweens::ReleaseTarget(c);
    UnregisterComponent(c);
    GameObject* go = c->owner_;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    // This frees c, so it comes last, after the registry and the tweens have let go of it.
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* object) {
    if (object->destroyed_) return;
    // Children first (deepest last in the walk), then this object, like an engine tears down a tree.
    std::vector<GameObject*> tree;
    // A parent enters the list before its descendants: root A with children B and C gives A, C, B,
    // and the objects are freed as B, C, A.
    std::vector<Transform*> stack{object->transform()};
    while (!stack.empty()) {
        Transform* cur = stack.back();
        stack.pop_back();
        tree.push_back(cur->gameObject());
        for (Transform* ch : cur->children()) stack.push_back(ch);
    }
    // OnDisable runs across the whole tree before anything in it is marked destroyed, so these
    // hooks still see their objects intact.
    for (GameObject* go : tree) {
        for (auto& c : go->components_) CallDisable(c.get());
    }
    for (GameObject* go : tree) {
        go->MarkDestroyed();
        for (auto& c : go->components_) {
            Component* raw = c.get();
            if (raw->destroyed_) continue;
            raw->destroyed_ = true;
            RoutineScheduler::Instance().StopAll(raw);
            if (raw->awoken_) SafeInvoke("OnDestroy", [&] { raw->OnDestroy(); });
            Tweens::ReleaseTarget(raw);
            UnregisterComponent(raw);
        }
        Tweens::ReleaseTarget(go->transform());
    }
    // Free bottom-up so that no object outlives a pointer into it.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        // Release takes ownership from the scene; the GameObject destructor then unlinks the
        // object from its parent, which is still alive at this point.
        auto owned = go->scene_->Release(go);
        owned.reset();
    }
}

void Engine::FlushDestroys() {
    // Destroying may schedule more destruction (OnDestroy hooks); loop until quiet.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        // c may already be freed, so only its address is compared until it is found alive.
        for (Component* c : comps) {
            // Skip components whose object went already.
            bool alive = std::find(components_.begin(), components_.end(), c) != components_.end();
            if (alive) DestroyComponentNow(c);
        }
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        // An object may be listed twice, or under a parent listed too: check it still exists.
        for (GameObject* go : objs) {
            bool alive = false;
            for (Scene* s : loadedScenes())
                for (auto& o : s->objects())
                    if (o.get() == go) alive = true;
            if (alive) DestroyNow(go);
        }
    }
}

// Frame ----------------------------------------------------------------------------------------

void Engine::PostToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::Tick(float unscaledDt, double realDt) {
    if (shutDown_) return;
    inFrame_ = true;
    Time::Advance(unscaledDt, realDt);
    if (tickObserver_) tickObserver_(unscaledDt, realDt);

    if (inputHook_) SafeInvoke("Input", inputHook_);

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) SafeInvoke("Host message", fn);

    RunStarts();

    // Snapshot: components created during the walk begin next frame.
    std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot) {
        if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        SafeInvoke("Update", [&] { c->Update(); });
    }
    RoutineScheduler::Instance().Tick();
    TweenManager::Instance().Tick();
    snapshot = components_;
    for (Component* c : snapshot) {
        if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        SafeInvoke("LateUpdate", [&] { c->LateUpdate(); });
    }
    RoutineScheduler::Instance().TickEndOfFrame();

    if (renderHook_) SafeInvoke("Render", renderHook_);

    FlushDestroys();
    AdvanceAsyncLoads();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        ActivateScene(name);
    }
    inFrame_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
    std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_) SafeInvoke("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    std::vector<Component*> snapshot = components_;
    // Quit hooks run before this method destroys its first object, and they reach disabled
    // components too.
    for (Component* c : snapshot)
        if (!c->destroyed_) SafeInvoke("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    bool wasInFrame = inFrame_;
    // Destroy calls made from the hooks below act at once instead of being queued.
    inFrame_ = false;
    for (Scene* s : loadedScenes()) {
        std::vector<GameObject*> roots = s->GetRootGameObjects();
        for (GameObject* r : roots) DestroyNow(r);
    }
    inFrame_ = wasInFrame;
    shutDown_ = true;
}

void Engine::ResetForTests() {
    Engine& e = Get();
    e.inFrame_ = false;
    for (Scene* s : e.loadedScenes()) {
        std::vector<GameObject*> roots = s->GetRootGameObjects();
        for (GameObject* r : roots) e.DestroyNow(r);
    }
    e.active_.reset();
    e.persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    e.builders_.clear();
    e.pendingScene_.clear();
    e.asyncLoads_.clear();
    e.components_.clear();
    ++e.componentsVersion_;
    e.pendingStarts_.clear();
    e.pendingDestroyObjects_.clear();
    e.pendingDestroyComponents_.clear();
    {
        std::lock_guard<std::mutex> lock(e.postMutex_);
        e.posted_.clear();
    }
    e.inputHook_ = nullptr;
    e.renderHook_ = nullptr;
    e.tickObserver_ = nullptr;
    e.quitRequested_ = false;
    e.shutDown_ = false;
    RoutineScheduler::Instance().Clear();
    TweenManager::Instance().Clear();
    Time::Reset();
}

}  // namespace engine
