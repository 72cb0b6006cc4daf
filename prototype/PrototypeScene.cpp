/*
 * Builds the prototype scene in code: sprites drawn pixel by pixel, a camera, a clear touch area
 * and the board component on it. Build gives the board a generated puzzle and MakeBottle as its
 * template; the board calls that template once for each bottle when it starts. The two sprites are
 * shared by all bottles through file-level pointers, so Build makes them before anything else.
 */
#include "prototype/PrototypeScene.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "prototype/PuzzleGame.h"
#include "prototype/PuzzleGenerator.h"
#include "prototype/WaterBottle.h"

namespace PrototypeScene {
namespace {

constexpr float kPixelsPerUnit = 100;

// A rectangle picture: border pixels in one alpha, the inside in another.
const engine::Sprite* Panel(const char* name, int w, int h, int border, std::uint8_t borderAlpha, std::uint8_t fillAlpha) {
    engine::ImageData img;
    img.width = w;
    img.height = h;
    // Everything starts as opaque white; the loop then rewrites only the fourth byte of each
    // pixel, its alpha.
    img.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With border 0 no pixel is an edge, so the water picture takes the fill alpha
            // throughout.
            bool edge = x < border || y < border || x >= w - border || y >= h - border;
            img.rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)] = edge ? borderAlpha : fillAlpha;
        }
    return engine::Sprites::Create(name, std::move(img), {0.5f, 0.5f}, kPixelsPerUnit);
}

const engine::Sprite* g_glass = nullptr;
const engine::Sprite* g_water = nullptr;

// Made by each build of the scene (a clean slate forgets sprites).
void MakeSprites() {
    // 0.8 by 2.5 units become 80 by 250 pixels. The glass is 88 by 258, 4 pixels larger on each
    // side; its border takes 3 of them, which leaves a gap of 1 pixel around the water.
    const int w = static_cast<int>(kBottleWidth * kPixelsPerUnit), h = static_cast<int>(kBottleHeight * kPixelsPerUnit);
    g_glass = Panel("prototype_glass", w + 8, h + 8, 3, 230, 40);
    g_water = Panel("prototype_water", w, h, 0, 255, 255);
}

}  // namespace

std::shared_ptr<WaterPuzzle1::PuzzleDatabase1> GeneratedDatabase() {
    auto db = std::make_shared<WaterPuzzle1::PuzzleDatabase1>();
    // Generate writes into an existing entry, so one has to be added first. Its result can go
    // unchecked because 5 filled and 2 empty bottles lie within its limits.
    db->datas.emplace_back();
    WaterPuzzle1::PuzzleGenerator::Generate(kFullBottles, kEmptyBottles, db->datas.front());
    return db;
}

engine::GameObject* MakeBottle() {
    using engine::GameObject;
    GameObject* root = GameObject::Create("WaterBottle");
    // The collider sits on the root, so it does not follow the pivot's transform. It is 1.0 wide,
    // equal to the spacing of seven bottles over 6 units, so neighbouring touch areas meet without
    // overlapping.
    root->AddComponent<engine::BoxCollider2D>()->size = {kBottleWidth + 0.2f, kBottleHeight + 0.2f};
    GameObject* pivot = GameObject::Create("Pivot", root);

    GameObject* glass = GameObject::Create("Glass", pivot);
    auto* glassLook = glass->AddComponent<engine::SpriteRenderer>();
    // Covers a call made before any Build. Only null is tested, so after a clean slate Build must
    // run first to replace the old pointers.
    if (!g_glass || !g_water) MakeSprites();
    glassLook->sprite = g_glass;
    glassLook->sortingOrder = 0;

    GameObject* water = GameObject::Create("Water", pivot);
    auto* mesh = water->AddComponent<engine::SpriteRenderer>();
    mesh->sprite = g_water;
    mesh->sortingOrder = 1;
    // Each bottle gets its own material, so colours set on one do not show in the others.
    mesh->sharedMaterial = std::make_shared<engine::Material>(engine::kShaderWater);
    // The component lives on the water object, below the root; the board finds it by searching the
    // root's children.
    auto* bottle = water->AddComponent<WaterPuzzle1::WaterBottle>();
    bottle->pivot = pivot->transform();
    return root;
}

void Build() {
    MakeSprites();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->transform()->setLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;  // the row of seven bottles fits a portrait screen
    camera->backgroundColor = {0.12f, 0.13f, 0.18f, 1};

    // The touch area takes every click that reaches the board.
    engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas", 0);
    engine::Image* area = engine::ui::CreateImage("PuzzleGame", canvas->gameObject(), nullptr, engine::Color::Clear());
    area->rectTransform()->StretchToParent();
    auto* game = area->gameObject()->AddComponent<WaterPuzzle1::PuzzleGame>();
    // These three fields are what Start reads, so they must be set before it runs.
    game->gameArea = {6, 0};
    game->bottlePrefab = &MakeBottle;
    game->_database1 = GeneratedDatabase();
}

}  // namespace PrototypeScene
