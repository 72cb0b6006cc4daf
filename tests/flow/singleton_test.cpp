/*
 * Checks how Singleton finds, creates and gives up its instance. Instance() first takes a
 * component already placed in the scene; failing that it creates a game object named after the
 * full type, which lives in the persistent scene and so outlasts a scene change. Once the instance
 * has been destroyed, Instance() yields null instead of making another. These rules depend on the
 * order of calls, so CleanSlate runs before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "flow/core/Singleton.h"
#include "tests/support/CleanSlate.h"

namespace Quorlen {
// It sits in a namespace so that the name of the created object can be checked with its qualifier.
// The counter shows that Awake has run by the time the first Instance() call returns.
class SampleManager : public Singleton<SampleManager> {
public:
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};
}  // namespace Quorlen

class PlacedManager : public Singleton<PlacedManager> {};

namespace {

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
};

TEST_F(SingletonTest, CreatesOneNamedObjectThatSurvivesSceneChanges) {
    auto* first = Quorlen::SampleManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->awakeCount, 1);
    EXPECT_EQ(Quorlen::SampleManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "Quorlen.SampleManager (Singleton)");
    EXPECT_EQ(first->gameObject()->scene(), engine::Engine::Get().persistentScene());

    engine::Engine::Get().RegisterScene("Other", [] {});
    engine::Engine::Get().LoadScene("Other");
    EXPECT_EQ(Quorlen::SampleManager::Instance(), first);
}

TEST_F(SingletonTest, FindsAnObjectPlacedInTheSceneAndKeepsItsName) {
    auto* go = engine::GameObject::Create("Board");
    // Added before Instance() is first called, so there is something to find. A found object keeps
    // its name and its scene; only a created one is renamed and made persistent.
    auto* placed = go->AddComponent<PlacedManager>();
    EXPECT_EQ(PlacedManager::Instance(), placed);
    EXPECT_EQ(go->name(), "Board");
    EXPECT_NE(go->scene(), engine::Engine::Get().persistentScene());
}

TEST_F(SingletonTest, YieldsNothingOnceDestroyed) {
    auto* first = Quorlen::SampleManager::Instance();
    engine::GameObject::Destroy(first->gameObject());
    EXPECT_EQ(Quorlen::SampleManager::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Quorlen.SampleManager (Singleton)"), nullptr);
}

}  // namespace
