// Drawing order, masks' reach, materials and particles: the scene-side half of drawing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

// Renderers made by R share the fixture's one sprite, so differences in the results come from
// order, depth, hierarchy and the settings a test changes.
class SceneDrawTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sprite_.width = sprite_.height = 10;
    }
    SpriteRenderer* R(const std::string& name, int order, float z, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->setLocalPosition({0, 0, z});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = &sprite_;
        r->sortingOrder = order;
        return r;
    }
    // An item without a sprite renderer is taken to carry a particle system, so one of the two
    // pointers must be set.
    static std::vector<std::string> Names(const std::vector<WorldDrawItem>& items) {
        std::vector<std::string> out;
        for (auto& i : items) out.push_back(i.sprite ? i.sprite->gameObject()->name() : i.particles->gameObject()->name());
        return out;
    }
    Sprite sprite_;
};

TEST_F(SceneDrawTest, OrderIsSortingOrderThenFartherFirstThenHierarchy) {
    SpriteRenderer* glass = R("glass", 2, 0);
    R("water", 1, 0, glass->gameObject());
    R("far", 1, 5);
    R("later", 1, 0);
    R("hidden", 9, 0)->gameObject()->SetActive(false);
    R("clear", 9, 0)->color.a = 0;
    R("nosprite", 9, 0)->sprite = nullptr;
    // The three hidden ones have the highest order, 9, and would show up at the end if collected.
    // Among those of order 1, far goes first for its z of 5; water and later tie at z 0, and water
    // comes earlier in the hierarchy because its parent was created first. The parent glass still
    // draws after its child, since sorting order outranks the tree.
    EXPECT_EQ(Names(CollectWorldDrawItems()), (std::vector<std::string>{"far", "water", "later", "glass"}));
}

TEST_F(SceneDrawTest, MaskReachesRenderersUnderItsParentWithinItsRange) {
    GameObject* bottleA = GameObject::Create("A");
    GameObject* bottleB = GameObject::Create("B");
    auto* mask = GameObject::Create("mask", bottleA)->AddComponent<SpriteMask>();
    mask->sprite = &sprite_;
    SpriteRenderer* waveA = R("waveA", 3, 0, bottleA);
    SpriteRenderer* waveB = R("waveB", 3, 0, bottleB);
    SpriteRenderer* plainA = R("plainA", 3, 0, bottleA);
    // A renderer has to ask for masking; plainA keeps its default so that sharing the mask's
    // parent is shown not to be enough.
    waveA->maskInteraction = waveB->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_TRUE(mask->Reaches(*waveA));
    EXPECT_FALSE(mask->Reaches(*waveB));   // another bottle's
    EXPECT_FALSE(mask->Reaches(*plainA));  // not masked at all
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 3;
    mask->frontSortingOrder = 5;
    EXPECT_FALSE(mask->Reaches(*waveA));   // range is (3, 5]
    // Order 3 equals the back bound, which is excluded; 4 is the first whole order inside the
    // range.
    waveA->sortingOrder = 4;
    EXPECT_TRUE(mask->Reaches(*waveA));
    mask->gameObject()->SetActive(false);
    EXPECT_FALSE(mask->Reaches(*waveA));
    EXPECT_TRUE(CollectSpriteMasks().empty());
}

TEST_F(SceneDrawTest, MaterialPropertiesAndInstances) {
    auto shared = std::make_shared<Material>(kShaderWater);
    shared->SetColor("_Layer1Color", Color{1, 0, 0, 1});
    // Set by id here and read back by name below: both ways must reach the same stored value.
    shared->SetFloat(Material::PropertyToID("_Layer1Amount"), -0.5f);
    EXPECT_EQ(Material::PropertyToID("_Layer1Amount"), Material::PropertyToID("_Layer1Amount"));
    EXPECT_EQ(Material::PropertyName(Material::PropertyToID("_Layer1Amount")), "_Layer1Amount");
    EXPECT_FLOAT_EQ(shared->GetFloat("_Layer1Amount"), -0.5f);
    // The property was never set, so the caller's fallback of 7 comes back.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Layer2Amount", 7), 7);
    EXPECT_FALSE(shared->HasColor("_Layer2Color"));

    SpriteRenderer* a = R("a", 0, 0);
    SpriteRenderer* b = R("b", 0, 0);
    a->sharedMaterial = b->sharedMaterial = shared;
    Material* own = a->material();
    EXPECT_EQ(own, a->material());  // one instance, made once
    own->SetColor("_Layer1Color", Color{0, 1, 0, 1});
    // The instance turned green while b still sees the shared red. Writing through material() must
    // not leak into other renderers.
    EXPECT_EQ(b->sharedMaterial->GetColor("_Layer1Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(own->shader(), kShaderWater);
    // With no shared material assigned, the instance is made from the default shader.
    EXPECT_EQ(R("c", 0, 0)->material()->shader(), kShaderDefault);
}

TEST_F(SceneDrawTest, WaterHeightsAreMeasuredFromTheBottleOrigin) {
    GameObject* bottle = GameObject::Create("bottle");
    bottle->transform()->setPosition({3, 2, 0});
    SpriteRenderer* water = R("water", 0, 0, bottle);
    water->transform()->setLocalPosition({0, 0.7f, 0});
    // Measured from the sprite itself the height would be 2 + 0.7 = 2.7.
    EXPECT_FLOAT_EQ(water->HeightOriginY(), 2);  // the parent, not the water sprite
    bottle->transform()->setLocalEulerAngles({0, 0, 45});
    // The tilt does swing the water sprite, to about 2 + 0.7 * cos 45 = 2.49, so a height taken
    // from it would change.
    EXPECT_FLOAT_EQ(water->HeightOriginY(), 2);  // tilting does not move the origin
    GameObject* other = GameObject::Create("origin");
    other->transform()->setPosition({0, -1, 0});
    water->heightOrigin = other->transform();
    // An explicit origin takes precedence over the parent.
    EXPECT_FLOAT_EQ(water->HeightOriginY(), -1);
}

TEST_F(SceneDrawTest, ParticlesBurstLiveAndFall) {
    Random::Seed(7);
    GameObject* go = GameObject::Create("fx");
    go->transform()->setPosition({1, 1, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    // Each burst is a time in seconds and a count. Equal minimum and maximum lifetimes below take
    // chance out of the counts.
    ps->bursts = {{0, 12}, {0.5f, 5}};
    ps->lifetimeMin = ps->lifetimeMax = 1;
    ps->speedMin = ps->speedMax = 0;
    ps->gravity = 10;
    ps->duration = 1;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12);  // the burst at 0 shows at once
    ps->Simulate(0.6f);
    // At 0.6 s the second burst has fired and nobody has reached the lifetime of 1 s: 12 + 5 = 17.
    EXPECT_EQ(ps->particleCount(), 17);
    EXPECT_LT(ps->particles()[0].position.y, 1.0f);  // gravity pulls down
    EXPECT_LT(ps->ColorOf(ps->particles()[0]).a, 1.0f);  // fading out
    ps->Simulate(0.5f);                   // the first 12 die at 1 s
    // At 1.1 s the first burst is past its lifetime, while the five born at 0.5 s are about 0.6 s
    // old.
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isEmitting());       // not looping: emission ended with the duration
    ps->Simulate(0.6f);
    // At 1.7 s the last five are gone too. Playing ends only when emission is over and no particle
    // lives.
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(SceneDrawTest, ParticleRateCapAndStop) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 10;
    ps->looping = true;
    // The lifetime far exceeds the 5 s simulated, so no particle dies and the count shows emission
    // alone.
    ps->lifetimeMin = ps->lifetimeMax = 100;
    ps->maxParticles = 25;
    ps->Play();
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    // Ten steps of 0.1 s at 10 a second give 10, so fractions of a particle must carry over from
    // step to step without loss.
    EXPECT_EQ(ps->particleCount(), 10);
    for (int i = 0; i < 40; ++i) ps->Simulate(0.1f);
    // After 5 s the rate alone would have made 50; the cap holds it at 25.
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // live particles finish
    // Passing true also clears the live particles, which ends playing at once.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
