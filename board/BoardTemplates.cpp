#include "board/BoardTemplates.h"

#include <string>

#include "board/BottleLook.h"
#include "board/SpoutController.h"
#include "board/TapController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/BottleController.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {
// The bottle frame shared by every skin (content/sprites/sprite_meta.json): 1 x 2.4 world units,
// lips at (+-0.25, 1.04), floor corners at (+-0.19, -1.08).
constexpr float kLipX = 0.25f, kLipY = 1.04f;
constexpr float kFloorX = 0.19f, kFloorY = -1.08f;
constexpr float kCapOpenY = 1.5f, kCapCloseY = 1.04f;
constexpr float kTapY = -1.69f;
const float kQuestionMarkY[4] = {-0.868f, -0.444f, -0.02f, 0.404f};

// Sorting inside one bottle: water, wave, glass, then markers and cap.
enum Order { kWater = 10, kWave = 11, kGlass = 12, kMarker = 13, kCap = 14 };

engine::Transform* Point(const char* name, GameObject* parent, Vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    return go->transform();
}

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

GameObject* MakeBottle() {
    GameObject* root = GameObject::Create("Bottle");
    auto* b = root->AddComponent<BottleController>();
    auto* hit = root->AddComponent<engine::BoxCollider2D>();
    hit->size = {1.0f, 2.4f};

    b->topLeftPivot = Point("TopLeftPivot", root, {-kLipX, kLipY, 0});
    b->topRightPivot = Point("TopRightPivot", root, {kLipX, kLipY, 0});
    b->bottomLeftPivot = Point("BottomLeftPivot", root, {-kFloorX, kFloorY, 0});
    b->bottomRightPivot = Point("BottomRightPivot", root, {kFloorX, kFloorY, 0});
    b->tapPivot = Point("TapPivot", root, {0.0f, kTapY + 0.1f, 0});
    b->curTopPivot = b->topRightPivot;
    b->curBottomPivot = b->bottomRightPivot;

    auto* look = root->AddComponent<BottleLook>();
    look->bottle = b;
    look->water = Picture("Water", root, "skin_0_water.png", kWater);
    look->water->sharedMaterial = std::make_shared<engine::Material>(engine::kShaderWater);
    look->water->heightOrigin = root->transform();
    look->glass = Picture("Glass", root, "skin_0_bottle.png", kGlass);

    // The wave is clipped to the water body's shape.
    GameObject* maskObject = GameObject::Create("WaveMask", root);
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->sprite = engine::Sprites::Get("skin_0_water.png");
    look->waveMask = mask;
    look->wave = Picture("Wave", maskObject, "wave.png", kWave);
    look->wave->sharedMaterial = std::make_shared<engine::Material>(engine::kShaderWave);
    look->wave->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    look->wave->gameObject()->transform()->setLocalScale({0.6f, 0.6f, 1});
    b->wave = look->wave->gameObject();
    b->wave->SetActive(false);

    auto* tap = Picture("Tap", root, "tap_0.png", kMarker, {0, kTapY, -0.1f});
    tap->gameObject()->AddComponent<TapController>();
    auto* tapHit = tap->gameObject()->AddComponent<engine::BoxCollider2D>();
    tapHit->size = {0.56f, 0.64f};
    tapHit->offset = {0, 0.29f};
    for (int i = 0; i < 4; ++i) look->tapSprites[static_cast<size_t>(i)] = engine::Sprites::Get("tap_" + std::to_string(i) + ".png");
    look->tap = tap;
    tap->gameObject()->SetActive(false);
    b->tapMarker = tap->gameObject();

    b->lockMarker = Picture("Lock", root, "lock.png", kMarker, {0, 0.1f, -0.1f})->gameObject();
    b->lockMarker->SetActive(false);

    b->_capOpenPos = Point("CapOpenPos", root, {0, kCapOpenY, 0});
    b->_capClosePos = Point("CapClosePos", root, {0, kCapCloseY, 0});
    look->cap = Picture("Cap", root, "cap_0.png", kCap, {0, kCapOpenY, 0});
    b->_cap = look->cap->gameObject();
    b->_cap->SetActive(false);

    for (int j = 0; j < 4; ++j) {
        auto* q = Picture("QuestionMark" + std::to_string(j), root, "question_mark.png", kMarker, {0, kQuestionMarkY[j], -0.05f});
        q->gameObject()->SetActive(false);
        b->questionMarks.push_back(q->gameObject());
    }
    return root;
}

GameObject* MakeSpout() {
    GameObject* root = GameObject::Create("Spout");
    auto* r = root->AddComponent<SpriteRenderer>();
    r->sprite = engine::Sprites::Get("stream.png");
    r->sortingOrder = kWater - 1;
    root->AddComponent<SpoutController>();
    return root;
}

GameObject* MakePipe() {
    GameObject* root = GameObject::Create("Pipe");
    auto* r = root->AddComponent<SpriteRenderer>();
    r->sprite = engine::Sprites::Get("pipe.png");
    r->sortingOrder = kWater - 2;
    return root;
}

GameObject* MakeTapWall() {
    GameObject* wall = GameObject::Create("TapWall");
    auto* r = wall->AddComponent<SpriteRenderer>();
    r->sprite = engine::Sprites::Get("wall.png");
    r->drawMode = engine::SpriteDrawMode::Sliced;
    r->size = {12.0f, 0.32f};
    r->sortingOrder = kWater - 2;
    wall->SetActive(false);
    return wall;
}

}  // namespace BoardTemplates
