#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/CleanSlate.h"

using engine::Engine;
using engine::GameObject;

namespace {

std::vector<std::string>* g_events = nullptr;

class Recorder : public engine::Component {
public:
    std::string tag;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // The tag is read when the hook runs, not when the component is made, so hooks that fire
    // inside AddComponent are written with an empty tag.
    void Note(const char* what) {
        if (g_events) g_events->push_back(tag + ":" + what);
    }
};

// Counts before it throws, so updates gives the number of calls even though none of them finishes.
class Thrower : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("listener broke");
    }
};

class EngineCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        // Set after CleanSlate, so that hooks fired while leftovers are removed do not end up in
        // the new test's list.
        g_events = &events;
    }
    // The list dies with the fixture while engine objects may live on. With the pointer null,
    // their later hooks write nothing.
    void TearDown() override { g_events = nullptr; }
    Recorder* Make(const std::string& tag, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(tag, parent);
        auto* r = go->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    std::vector<std::string> events;
};

TEST_F(EngineCoreTest, HooksRunInEngineOrder) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->tag = "a";  // Awake and OnEnable already ran with the empty tag
    events.clear();
    // Start waits for the first frame and runs ahead of that frame's Update.
    testsupport::StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    events.clear();
    // Toggling the object calls its hooks at once, without a frame, and does not repeat Awake or
    // Start.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
}

TEST_F(EngineCoreTest, InactiveParentsHoldBackAwakeAndDestroyIsDeferredToTheFrameEnd) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // With the parent inactive, AddComponent runs no hook. By the time Awake comes, the tag has
    // been set, so the events read "child:Awake" and not ":Awake".
    Make("child", parent);
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));

    events.clear();
    auto* doomed = Make("doomed");
    struct Killer : engine::Component {
        GameObject* target = nullptr;
        void Update() override { GameObject::Destroy(target); }
    };
    GameObject::Create("killer")->AddComponent<Killer>()->target = doomed->gameObject();
    // Drops the hooks that ran while the two objects were being made.
    events.clear();
    testsupport::StepFrames(1);
    // Doomed still updates in the frame it is destroyed; it goes at the end of the frame.
    EXPECT_NE(std::find(events.begin(), events.end(), "doomed:LateUpdate"), events.end());
    EXPECT_EQ(events.back(), "doomed:OnDestroy");
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(EngineCoreTest, ObjectsFoundByTypeFollowEveryComponentThatComesGoesOrChangesActivity) {
    // Asked again after each change, as the renderer asks each frame: the answer kept from the
    // last ask must never outlive a change.
    auto tags = [](bool includeInactive) {
        std::vector<std::string> out;
        for (Recorder* r : engine::FindObjectsOfType<Recorder>(includeInactive)) out.push_back(r->tag);
        return out;
    };
    using Tags = std::vector<std::string>;
    EXPECT_EQ(tags(false), Tags{});
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    EXPECT_EQ(tags(false), (Tags{"a", "b"}));
    // Another type's components leave the list alone; a second Recorder on an object joins it.
    struct Other : engine::Component {};
    a->gameObject()->AddComponent<Other>();
    a->gameObject()->AddComponent<Recorder>()->tag = "a2";
    EXPECT_EQ(tags(false), (Tags{"a", "b", "a2"}));
    b->gameObject()->SetActive(false);
    EXPECT_EQ(tags(false), (Tags{"a", "a2"}));
    EXPECT_EQ(tags(true), (Tags{"a", "b", "a2"}));
    b->gameObject()->SetActive(true);
    EXPECT_EQ(tags(false), (Tags{"a", "b", "a2"}));
    // Destroyed in a frame: found until the frame's end, when it goes (and its memory is freed).
    struct Killer : engine::Component {
        GameObject* target = nullptr;
        std::vector<std::string> seen;
        void Update() override {
            GameObject::Destroy(target);
            for (Recorder* r : engine::FindObjectsOfType<Recorder>(true)) seen.push_back(r->tag);
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = a->gameObject();
    testsupport::StepFrames(1);
    EXPECT_EQ(killer->seen, (Tags{"a", "b", "a2"}));
    EXPECT_EQ(tags(true), (Tags{"b"}));
    // A new object may reuse the freed memory; it is found as what it is now.
    Make("c");
    EXPECT_EQ(tags(false), (Tags{"b", "c"}));
    GameObject::Destroy(b);  // the component alone, its object stays
    EXPECT_EQ(tags(true), (Tags{"c"}));
    EXPECT_NE(GameObject::Find("b"), nullptr);
    Engine::ResetForTests();
    EXPECT_EQ(tags(true), Tags{});
}

TEST_F(EngineCoreTest, SceneChangesKeepOnlyMarkedObjects) {
    auto& e = Engine::Get();
    e.RegisterScene("A", [] { GameObject::Create("inA"); });
    e.RegisterScene("B", [] { GameObject::Create("inB"); });
    e.LoadScene("A");
    // Made while scene A is loaded, so without the mark it would go the way of "inA".
    GameObject::DontDestroyOnLoad(GameObject::Create("keeper"));
    e.LoadScene("B");
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(EngineCoreTest, AsyncLoadWaitsForActivation) {
    auto& e = Engine::Get();
    e.RegisterScene("Game", [] { GameObject::Create("world"); });
    auto op = e.LoadSceneAsync("Game");
    // Must be cleared before the first frame, or the load could activate the scene by itself.
    op->allowSceneActivation = false;
    // However many frames pass, progress halts at 0.9 and the scene's builder has not run.
    testsupport::StepFrames(30);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("world"), nullptr);
    op->allowSceneActivation = true;
    testsupport::StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("world"), nullptr);
}

TEST_F(EngineCoreTest, AnExceptionInACallbackIsLoggedAndTheGameGoesOn) {
    std::vector<std::string> logged;
    engine::Log::SetEcho(false);
    engine::Log::Subscribe([&](engine::LogLevel level, const std::string& msg) {
        if (level == engine::LogLevel::Exception) logged.push_back(msg);
    });
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    // A second component, to show that the exception does not keep others from updating.
    Make("after");
    events.clear();
    testsupport::StepFrames(2);
    // Two frames give two calls and two log entries: a component that throws is not switched off.
    EXPECT_EQ(t->updates, 2);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("listener broke"), std::string::npos);
    EXPECT_NE(std::find(events.begin(), events.end(), "after:Update"), events.end());
}

// Never ends by itself, so a counter that stands still means the engine has stopped the routine.
// It writes through a plain pointer, so the counter must outlive it.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        co_await engine::NextFrame();
        ++*frames;
    }
}

TEST_F(EngineCoreTest, DisablingAComponentOrItsObjectStopsItsRoutinesForGood) {
    for (bool wholeObject : {false, true}) {
        Recorder* r = Make(wholeObject ? "object" : "component");
        int frames = 0;
        r->StartRoutine(CountFrames(&frames));
        testsupport::StepFrames(3);
        // Without this, a routine that never ran would pass the comparisons below with 0 on both
        // sides.
        ASSERT_GT(frames, 0);
        if (wholeObject) r->gameObject()->SetActive(false);
        else r->setEnabled(false);
        const int atStop = frames;
        testsupport::StepFrames(3);
        EXPECT_EQ(frames, atStop) << (wholeObject ? "object" : "component") << " disabled";
        // Enabling again does not bring the old routine back.
        if (wholeObject) r->gameObject()->SetActive(true);
        else r->setEnabled(true);
        testsupport::StepFrames(3);
        EXPECT_EQ(frames, atStop);
    }
}

TEST_F(EngineCoreTest, TweensKeyedToAComponentDieWithIt) {
    Recorder* r = Make("owner");
    float value = 0;
    // The setter reads the owner's tag on purpose: a run after the owner is gone would touch freed
    // memory and not pass unnoticed.
    engine::TweenPtr t = engine::Tweens::To([&] { return value; }, [r, &value](float v) { value = v + static_cast<float>(r->tag.size()); },
                                            1.0f, 1.0f)
                             ->SetTarget(r);
    // Five frames are about 0.08 seconds of a one-second tween. When it turns inactive one frame
    // later, that is down to its target's destruction and not to its having finished.
    testsupport::StepFrames(5);
    EXPECT_TRUE(t->IsActive());
    GameObject::Destroy(static_cast<engine::Component*>(r));
    testsupport::StepFrames(1);  // destruction happens at the end of the frame
    EXPECT_FALSE(t->IsActive());
    testsupport::StepFrames(5);  // the setter reads the freed component (ASan) if it still runs
}

TEST_F(EngineCoreTest, ShutdownRunsQuitHooksOnce) {
    Make("q");
    events.clear();
    Engine::Get().Shutdown();
    Engine::Get().Shutdown();
    EXPECT_EQ(std::count(events.begin(), events.end(), "q:Quit"), 1);
    // Quit hooks come before destruction, so they can still use their objects.
    EXPECT_EQ(events.back(), "q:OnDestroy");
}

TEST_F(EngineCoreTest, PoolsGrowAndTakeBackDeactivatedObjects) {
    int built = 0;
    // Starts with two objects and may grow, so the third Get has to build one.
    auto* pool = engine::ObjectPool::Create("Spout", [&] { return GameObject::Create("s" + std::to_string(built++)); }, 2, true);
    EXPECT_EQ(pool->CountAll(), 2);
    auto* a = pool->Get();
    auto* b = pool->Get();
    auto* c = pool->Get();
    EXPECT_EQ(pool->CountAll(), 3);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    b->SetActive(false);  // deactivating returns it
    // The first and third objects are still in use, so the returned one is the only free object
    // and must be reused.
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(engine::ObjectPool::Find("Spout"), pool);

    // A pool that may not grow gives null once its single object is out, so callers have to check.
    auto* fixed = engine::ObjectPool::Create("Fixed", [] { return GameObject::Create("f"); }, 1, false);
    EXPECT_NE(fixed->Get(), nullptr);
    EXPECT_EQ(fixed->Get(), nullptr);
}

TEST_F(EngineCoreTest, APoolMadeAgainUnderItsNameLeavesTheOldObjectsSafe) {
    auto* first = engine::ObjectPool::Create("Bottle", [] { return GameObject::Create("old"); }, 1, true);
    GameObject* old = first->Get();
    auto* second = engine::ObjectPool::Create("Bottle", [] { return GameObject::Create("new"); }, 1, true);
    old->SetActive(false);  // its pool is gone: nothing may touch it
    EXPECT_EQ(engine::ObjectPool::Find("Bottle"), second);
    // The name shows that the object comes from the second builder and is not the old one that was
    // just deactivated.
    EXPECT_EQ(second->Get()->name(), "new");
}

TEST_F(EngineCoreTest, StoredSettingsOutliveTheRun) {
    engine::Settings::SetInt("sound", 0);
    engine::Settings::SetString("name", "x");
    engine::Settings::Reload();
    // The fallback of 1 differs from the stored 0, so a lost value would show.
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(engine::Settings::GetString("name"), "x");
    EXPECT_EQ(engine::Settings::GetInt("absent", 7), 7);
    EXPECT_EQ(engine::Settings::GetInt("name", 3), 3);  // wrong type: the fallback
}

TEST_F(EngineCoreTest, StoredSettingsWithAFifoInTheirPlaceStartFromDefaults) {
    const std::string file = engine::Paths::PersistentDataPath() + "/settings.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    std::vector<std::string> warnings;
    const int handle = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 1);  // read at once, not waiting for a writer
    engine::Log::Unsubscribe(handle);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Settings: " + file + " is a FIFO, not a regular file; starting from defaults");
}

TEST_F(EngineCoreTest, SeededRandomRepeats) {
    engine::Random::Seed(42);
    std::vector<int> first;
    // The upper bound is exclusive: values run from 400 to 499.
    for (int i = 0; i < 5; ++i) first.push_back(engine::Random::Range(400, 500));
    engine::Random::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Random::Range(400, 500), first[static_cast<size_t>(i)]);
    for (int v : first) {
        EXPECT_GE(v, 400);
        EXPECT_LT(v, 500);
    }
}

TEST_F(EngineCoreTest, TimeScaleScalesGameTimeOnly) {
    engine::Time::setTimeScale(2);
    // Sixty steps of 1/60 second make one real second, which at scale 2 is two seconds of game
    // time.
    testsupport::StepFrames(60);
    EXPECT_NEAR(engine::Time::time(), 2.0, 1e-4);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-4);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0, 1e-4);
}

}  // namespace
