#include "board/BoardTemplates.h"

#include <string>

#include "board/BottleColorMarks.h"
#include "board/BottleController.h"
#include "board/BottleLook.h"
#include "board/BubbleRise.h"
#include "board/SpoutController.h"
#include "board/StreamColorMark.h"
#include "board/TapController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {
// The bottle frame shared by every skin (content/sprites/sprite_meta.json): 1 x 2.4 world units,
// lips at (+-0.25, 1.04), floor corners at (+-0.19, -1.08).
constexpr float kLipX = 0.25f, kLipY = 1.04f;
constexpr float kFloorX = 0.19f, kFloorY = -1.08f;
// The cap waits 0.46 above the lip and closes at the height of the lip itself.
constexpr float kCapOpenY = 1.5f, kCapCloseY = 1.04f;
constexpr float kTapY = -1.69f;
constexpr float kLockY = 0.1f;
// Centres of four slots, each 0.424 high, stacked from the floor: the lowest is -1.08 + 0.212 =
// -0.868, and each next one is 0.424 higher.
const float kQuestionMarkY[4] = {-0.868f, -0.444f, -0.02f, 0.404f};

// Sorting inside one bottle: water, bubbles, wave, the colour-blind aid's symbols (in the water,
// under the glass's shine), glass, then markers and cap; effects above all.
enum Order { kWater = 10, kBubble = 11, kWave = 12, kColorMark = 13, kGlass = 14, kMarker = 15, kCap = 16, kEffect = 30 };
constexpr int kBubbleCount = 5;

// Makes an empty child that serves as a position marker. The position is local to the parent, so
// the marker follows the bottle as it moves and tilts.
engine::Transform* Point(const char* name, GameObject* parent, Vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    return go->transform();
}

// The position is local to the parent. Sprites::Get may leave the sprite null as far as callers
// are concerned, so code that measures it has to check first, as the padlock code in MakeBottle
// does.
SpriteRenderer* Picture(const std::string& name, GameObject* parent, const char* sprite, int order, Vec3 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = engine::Sprites::Get(sprite);
    r->sortingOrder = order;
    return r;
}
}  // namespace

namespace BoardTemplates {

// Parts that depend on the bottle's state start inactive: wave, bubbles, tap, padlock, cap, colour
// symbols and question marks. Whoever takes a new bottle sees only glass and water until the
// controller or the colour marks switch something on.
GameObject* MakeBottle() {
    GameObject* root = GameObject::Create("Bottle");
    auto* b = root->AddComponent<BottleController>();
    auto* hit = root->AddComponent<engine::BoxCollider2D>();
    // The touch box covers the whole 1 x 2.4 frame, not just the narrower glass.
    hit->size = {1.0f, 2.4f};

    b->topLeftPivot = Point("TopLeftPivot", root, {-kLipX, kLipY, 0});
    b->topRightPivot = Point("TopRightPivot", root, {kLipX, kLipY, 0});
    b->bottomLeftPivot = Point("BottomLeftPivot", root, {-kFloorX, kFloorY, 0});
    b->bottomRightPivot = Point("BottomRightPivot", root, {kFloorX, kFloorY, 0});
    b->tapPivot = Point("TapPivot", root, {0.0f, kTapY + 0.1f, 0});
    // The right-hand pair is the default that BottleController::Start sets too. Having it here
    // lets UpdateColorHeight measure the real lip and floor even before Start has run.
    b->curTopPivot = b->topRightPivot;
    b->curBottomPivot = b->bottomRightPivot;

    auto* look = root->AddComponent<BottleLook>();
    look->bottle = b;
    look->water = Picture("Water", root, "skin_0_water.png", kWater);
    // Layer colours and heights differ from bottle to bottle, so every bottle is given a material
    // object of its own.
    look->water->sharedMaterial = std::make_shared<engine::Material>(engine::kShaderWater);
    // UpdateColorHeight gives the layer heights relative to the bottle's root, so the water needs
    // the root as its zero level.
    look->water->heightOrigin = root->transform();
    look->glass = Picture("Glass", root, "skin_0_bottle.png", kGlass);

    // The wave is clipped to the water body's shape.
    GameObject* maskObject = GameObject::Create("WaveMask", root);
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->sprite = engine::Sprites::Get("skin_0_water.png");
    mask->isCustomRangeActive = true;  // the wave only, not the bubbles
    // The range runs from 11 to 12 with the lower end left out, so the wave at 12 is clipped and
    // the bubbles at 11 are not. LiftForFlight must shift both ends together with the renderers.
    mask->backSortingOrder = kBubble;
    mask->frontSortingOrder = kWave;
    look->waveMask = mask;
    look->wave = Picture("Wave", maskObject, "wave.png", kWave);
    look->wave->sharedMaterial = std::make_shared<engine::Material>(engine::kShaderWave);
    look->wave->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    look->wave->gameObject()->transform()->setLocalScale({0.6f, 0.6f, 1});
    // The controller holds the object, to move it and switch it on and off; BottleLook holds the
    // renderer, to colour it.
    b->wave = look->wave->gameObject();
    b->wave->SetActive(false);

    // Bubbles rise inside the water; a rectangle from the floor to the surface keeps them under it
    // (its height follows the water, see UpdateColorHeight).
    GameObject* bubbleMask = GameObject::Create("BubbleMask", root);
    auto* bubbleClip = bubbleMask->AddComponent<engine::SpriteMask>();
    bubbleClip->sprite = engine::Sprites::Get("white.png");
    bubbleClip->isCustomRangeActive = true;
    // Same convention as the wave's mask: from 10 to 11 takes in the bubbles and leaves the water
    // at 10 and the wave at 12 alone.
    bubbleClip->backSortingOrder = kWater;
    bubbleClip->frontSortingOrder = kBubble;
    b->bubbleMask = bubbleMask->transform();
    GameObject* bubbles = GameObject::Create("Bubbles", root);
    auto* rise = bubbles->AddComponent<BubbleRise>();
    // Margins keep the bubbles off the glass: the bounds come to -1.0 and 0.94 in height and 0.12
    // to either side.
    rise->floorY = kFloorY + 0.08f;
    rise->topY = kLipY - 0.1f;
    rise->halfWidth = kFloorX - 0.07f;
    for (int i = 0; i < kBubbleCount; ++i) {
        auto* r = Picture("Bubble" + std::to_string(i), bubbles, "bubble.png", kBubble);
        r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        // The sizes repeat after three: the five bubbles get 0.35, 0.45, 0.55, 0.35 and 0.45.
        float scale = 0.35f + 0.1f * static_cast<float>(i % 3);
        r->transform()->setLocalScale({scale, scale, 1});
        rise->Add(r);
    }
    b->bubble = bubbles->transform();
    bubbles->SetActive(false);  // the bottle's bubble timer switches them on at its first frame

    auto* tap = Picture("Tap", root, "tap_0.png", kMarker, {0, kTapY, -0.1f});
    tap->gameObject()->AddComponent<TapController>();
    auto* tapHit = tap->gameObject()->AddComponent<engine::BoxCollider2D>();
    tapHit->size = {0.56f, 0.64f};
    // The box is raised to cover the tap's body: its middle lies at -1.69 + 0.29 = -1.4, so it
    // reaches from -1.72 up to the bottle's floor at -1.08.
    tapHit->offset = {0, 0.29f};
    // The index is the frame number that TapAnim writes to tapFrame, so the order of the pictures
    // is the order of the animation.
    for (int i = 0; i < 4; ++i) look->tapSprites[static_cast<size_t>(i)] = engine::Sprites::Get("tap_" + std::to_string(i) + ".png");
    look->tap = tap;
    tap->gameObject()->SetActive(false);
    b->tapMarker = tap->gameObject();

    auto* lock = Picture("Lock", root, "lock.png", kMarker, {0, kLockY, -0.1f});
    b->lockMarker = lock->gameObject();
    b->lockMarker->SetActive(false);

    // Both cap positions are children of the bottle, so their world positions are right wherever
    // the bottle stands when the cap is placed.
    b->_capOpenPos = Point("CapOpenPos", root, {0, kCapOpenY, 0});
    b->_capClosePos = Point("CapClosePos", root, {0, kCapCloseY, 0});
    look->cap = Picture("Cap", root, "cap_0.png", kCap, {0, kCapOpenY, 0});
    b->_cap = look->cap->gameObject();
    b->_cap->SetActive(false);

    auto* marks = root->AddComponent<BottleColorMarks>();
    marks->bottle = b;
    // Slightly inside the floor corners: 0.19 - 0.01 = 0.18, so symbols stay clear of the glass.
    marks->columnHalfWidth = kFloorX - 0.01f;
    marks->floorY = kFloorY;
    marks->lipY = kLipY;
    marks->cover = b->lockMarker;
    // Lower edge of the padlock less a small gap. With the fallback half height used when the
    // sprite is missing, this is 0.1 - 0.38 - 0.02 = -0.3.
    marks->coverBottomY = kLockY - (lock->sprite ? lock->sprite->worldSize().y / 2 : 0.38f) - 0.02f;
    GameObject* markRoot = GameObject::Create("ColorMarks", root);
    // Slot order, bottom first: BottleColorMarks pairs mark i with layer i. The first sprite is
    // only a start value, replaced when a colour is shown.
    for (int i = 0; i < 4; ++i) {
        auto* m = Picture("ColorMark" + std::to_string(i), markRoot, "color_mark_0.png", kColorMark);
        m->gameObject()->SetActive(false);
        marks->marks[static_cast<size_t>(i)] = m;
    }

    for (int j = 0; j < 4; ++j) {
        auto* q = Picture("QuestionMark" + std::to_string(j), root, "question_mark.png", kMarker, {0, kQuestionMarkY[j], -0.05f});
        q->gameObject()->SetActive(false);
        // Pushed bottom first, because UpdateQuestionMark compares the index with the amount of
        // hidden water.
        b->questionMarks.push_back(q->gameObject());
    }
    return root;
}

GameObject* MakeSpout() {
    GameObject* root = GameObject::Create("Spout");
    auto* r = root->AddComponent<SpriteRenderer>();
    r->sprite = engine::Sprites::Get("stream.png");
    // One below the water, so the stream passes behind the water and glass of a bottle.
    r->sortingOrder = kWater - 1;
    root->AddComponent<SpoutController>();
    auto* mark = root->AddComponent<StreamColorMark>();
    mark->mark = Picture("ColorMark", root, "color_mark_0.png", kWater - 1);
    mark->mark->gameObject()->SetActive(false);
    return root;
}

GameObject* MakePipe() {
    GameObject* root = GameObject::Create("Pipe");
    auto* r = root->AddComponent<SpriteRenderer>();
    r->sprite = engine::Sprites::Get("pipe.png");
    // Below the stream as well, so water running along a pipe is drawn over it.
    r->sortingOrder = kWater - 2;
    return root;
}

namespace {
// Adds a particle system that throws `count` particles at time zero. It is returned so that each
// effect can set its own speeds, sizes and colours on top of these shared values.
engine::ParticleSystem* Burst(GameObject* go, const char* sprite, int count) {
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->texture = engine::Sprites::Get(sprite);
    p->sortingOrder = kEffect;
    p->duration = 0.3f;
    p->bursts = {{0.0f, count}};
    return p;
}
}  // namespace

GameObject* MakeCompleteParticle() {
    // Sparkles thrown up from the floor of the bottle just filled, falling back around it.
    GameObject* root = GameObject::Create("CompleteParticle");
    auto* stars = Burst(root, "particle_star.png", 26);
    stars->lifetimeMin = 0.7f;
    stars->lifetimeMax = 1.3f;
    stars->speedMin = 2.5f;
    stars->speedMax = 5.0f;
    stars->sizeMin = 0.16f;
    stars->sizeMax = 0.32f;
    stars->gravity = 6.0f;
    stars->spreadDegrees = 70;
    stars->shapeRadius = 0.2f;
    stars->spinMin = -180;
    stars->spinMax = 180;
    stars->colorA = {1.0f, 0.93f, 0.45f, 1};
    stars->colorB = {1.0f, 1.0f, 1.0f, 1};
    stars->endColor = {1, 1, 1, 0.2f};
    return root;
}

GameObject* MakeSettleParticle() {
    // The board is done: confetti and stars burst from the middle of the board over the screen.
    GameObject* root = GameObject::Create("SettleParticle");
    auto* confetti = Burst(root, "particle_circle.png", 90);
    confetti->bursts.push_back({0.35f, 60});
    confetti->lifetimeMin = 1.4f;
    confetti->lifetimeMax = 2.4f;
    confetti->speedMin = 3.0f;
    confetti->speedMax = 8.0f;
    confetti->sizeMin = 0.14f;
    confetti->sizeMax = 0.3f;
    confetti->gravity = 4.0f;
    confetti->drag = 0.6f;
    confetti->shapeRadius = 0.5f;
    confetti->colorA = {1.0f, 0.35f, 0.45f, 1};
    confetti->colorB = {0.3f, 0.7f, 1.0f, 1};
    confetti->endColor = {1, 1, 1, 0.3f};
    // The stars need a sprite and settings of their own, so they are a second system on a child,
    // which moves along with the root.
    GameObject* sparkle = GameObject::Create("Stars", root);
    auto* stars = Burst(sparkle, "particle_star.png", 40);
    stars->lifetimeMin = 1.0f;
    stars->lifetimeMax = 1.8f;
    stars->speedMin = 2.0f;
    stars->speedMax = 6.0f;
    stars->sizeMin = 0.2f;
    stars->sizeMax = 0.4f;
    stars->gravity = 2.0f;
    stars->spinMin = -240;
    stars->spinMax = 240;
    stars->colorA = {1.0f, 0.9f, 0.3f, 1};
    stars->colorB = {1.0f, 1.0f, 0.8f, 1};
    stars->endColor = {1, 1, 1, 0};
    return root;
}

GameObject* MakeTapWall() {
    GameObject* wall = GameObject::Create("TapWall");
    auto* r = wall->AddComponent<SpriteRenderer>();
    r->sprite = engine::Sprites::Get("wall.png");
    // Sliced drawing stretches the middle of the picture and keeps its ends in shape at this long,
    // thin size.
    r->drawMode = engine::SpriteDrawMode::Sliced;
    r->size = {12.0f, 0.32f};
    r->sortingOrder = kWater - 2;
    // Hidden until the board needs it.
    wall->SetActive(false);
    return wall;
}

}  // namespace BoardTemplates
