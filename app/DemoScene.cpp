/*
 * Builds a demo scene entirely from code. BuildDemoScene registers Build under a name and loads
 * it; Build reads the bottle's floor and lip heights, makes the bottles with them, then adds the
 * particle burst and the UI. Last it gives pointers to a few of those objects to a DemoDirector,
 * which moves them each frame and answers the start button. The water is not made of separate
 * objects: each bottle's material holds four colours and four surface heights.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

using namespace engine;

namespace {

// Takes 0xRRGGBB and returns an opaque colour with channels from 0 to 1: 0xff9f43 becomes 255/255,
// 159/255 and 67/255, about 1, 0.62 and 0.26.
Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

// Heights between which SetLayers places the water. The defaults stand in when the sprite data
// cannot be read.
struct BottleFrame {
    float floorY = -1.08f, lipY = 1.04f;
};

// Never fails: without the file the defaults are returned, and a parse error, missing key or wrong
// type is swallowed. The floor is read first, so an error at the lip keeps the floor from the file
// beside the default lip.
BottleFrame ReadFrame() {
    BottleFrame f;
    std::ifstream in(Sprites::Directory() + "/sprite_meta.json");
    if (!in) return f;
    try {
        auto j = nlohmann::json::parse(in);
        auto& m = j.at("skin_0_water.png");
        f.floorY = m.at("floor_left").at(1).get<float>();
        f.lipY = m.at("lip_left").at(1).get<float>();
    } catch (const std::exception&) {
    }
    return f;
}

// Writes layer tops the way the bottle view computes them (top space 0.2, capacity 4).
void SetLayers(Material& m, const BottleFrame& f, const std::vector<std::pair<Color, float>>& layers) {
    // Height of four units of water. With the default frame it is 0.8 * (1.04 + 1.08) = 1.696,
    // which leaves the top fifth of the bottle empty.
    float full = 0.8f * (f.lipY - f.floorY);
    float sum = 0, g = f.floorY;
    Color last = layers.empty() ? Color::Clear() : layers.back().first;
    for (size_t i = 0; i < 4; ++i) {
        if (i < layers.size()) {
            // Amounts add up from the floor, so the list runs from bottom to top and each height
            // is a layer's surface, not its thickness. Amounts 2 and 1 in the default frame give
            // -1.08 + 1.696 * 2/4 = -0.232 and -1.08 + 1.696 * 3/4 = 0.192.
            sum += layers[i].second;
            g = f.floorY + full * sum / 4.0f;
        }
        // Slots past the list repeat the last colour and surface, so they have no thickness. With
        // an empty list all four are clear and lie at the floor. Entries after the fourth are
        // ignored.
        m.SetColor("_Layer" + std::to_string(i + 1) + "Color", i < layers.size() ? layers[i].first : last);
        m.SetFloat("_Layer" + std::to_string(i + 1) + "Amount", g);
    }
}

GameObject* MakeBottle(const std::string& name, Vec3 pos, float angle, const BottleFrame& frame,
                       const std::vector<std::pair<Color, float>>& layers) {
    GameObject* bottle = GameObject::Create(name);
    // Position and angle are set on the parent, so water and glass move and turn together.
    bottle->transform()->setPosition(pos);
    bottle->transform()->setLocalEulerAngles({0, 0, angle});
    GameObject* water = GameObject::Create("water", bottle);
    auto* wr = water->AddComponent<SpriteRenderer>();
    wr->sprite = Sprites::Get("skin_0_water");
    wr->sortingOrder = 1;
    // Each bottle gets a material of its own because the layers are stored in it; with one shared
    // by all, each call would overwrite the water of the bottles before it. It must be assigned
    // before SetLayers writes to it.
    wr->sharedMaterial = std::make_shared<Material>(kShaderWater);
    SetLayers(*wr->material(), frame, layers);
    GameObject* glass = GameObject::Create("glass", bottle);
    auto* gr = glass->AddComponent<SpriteRenderer>();
    gr->sprite = Sprites::Get("skin_0_bottle");
    // Above the water's order of 1, so the glass is drawn over the water.
    gr->sortingOrder = 2;
    // The collider sits on the parent, so a touch reports the bottle's name and not that of its
    // water or glass.
    auto* box = bottle->AddComponent<BoxCollider2D>();
    box->size = {1.0f, 2.4f};
    return bottle;
}

// Small behaviour of the showcase: the tilted bottle sways, the bar fills, buttons answer.
class DemoDirector : public Component {
public:
    // Build fills these pointers after adding the component; the code that uses them skips a null
    // one. The director does not own the objects.
    Transform* swaying = nullptr;
    Slider* bar = nullptr;
    Text* status = nullptr;
    ParticleSystem* burst = nullptr;
    int clicks = 0;

    void Update() override {
        float t = static_cast<float>(Time::time());
        // Swings between -52 and -28 degrees around the -40 the bottle was built with, one sway
        // taking about 4.8 seconds.
        if (swaying) swaying->setLocalEulerAngles({0, 0, -40.0f + 12.0f * std::sin(t * 1.3f)});
        // Starts at 0.45 and gains 0.1 a second, so it first wraps to 0 after 5.5 seconds and then
        // every 10.
        if (bar) bar->setValue(std::fmod(0.45f + t * 0.1f, 1.0f));
        if (Input::GetKeyDown(Key::Escape)) Engine::Get().Quit();
        // The camera is checked before the ray test because the test dereferences it.
        if (Input::GetPointerDown() && Camera::main()) {
            Vec2 p = Input::PointerPosition();
            if (auto hit = Physics2D::GetRayIntersection(*Camera::main(), p))
                Log::Info("Demo: touched " + hit.collider->gameObject()->name());
        }
    }
    // Listener of the start button: counts the click before writing it, so the first press shows
    // 1, and plays the burst again.
    void OnStart() {
        ++clicks;
        if (status) status->text = "点击了 " + std::to_string(clicks) + " 次 · clicked " + std::to_string(clicks) + "x";
        if (burst) burst->Play();
    }
};

void Build() {
    BottleFrame frame = ReadFrame();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the height of the view: 12.8 units in all, the same as the background's height below.
    // At 720 by 1280 the view is 7.2 wide, which the background also matches.
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Hex(0x9fd3e6);

    GameObject* bg = GameObject::Create("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sprite = Sprites::Get("bg_0");
    bgr->drawMode = SpriteDrawMode::Sliced;
    bgr->size = {7.2f, 12.8f};
    // Lowest order in the scene, behind water (1), glass (2) and the burst (5).
    bgr->sortingOrder = -10;

    const Color red = Hex(0xf25f5c), blue = Hex(0x4a90e2), green = Hex(0x5cc97b), yellow = Hex(0xffd23f),
                purple = Hex(0x9b6dde), orange = Hex(0xff9f43);
    MakeBottle("Bottle 0", {-2.4f, 2.0f, 0}, 0, frame, {{red, 1}, {blue, 1}, {green, 1}, {yellow, 1}});
    // Three of four units, so the water stands at three quarters of its full height.
    MakeBottle("Bottle 1", {-0.8f, 2.0f, 0}, 0, frame, {{purple, 2}, {orange, 1}});
    MakeBottle("Bottle 2", {0.8f, 2.0f, 0}, 0, frame, {{green, 3}});
    MakeBottle("Bottle 3", {2.4f, 2.0f, 0}, 0, frame, {});
    // Tilted at the middle of the director's sway, so it does not jump far when Update takes over.
    // It holds 2.5 units, and its z of -1 brings it nearer the camera at -10.
    GameObject* tilted = MakeBottle("Tilted", {0.9f, -0.9f, -1}, -40, frame, {{blue, 1.5f}, {red, 1}});

    GameObject* fx = GameObject::Create("Burst");
    fx->transform()->setPosition({-1.4f, -0.6f, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->texture = Sprites::Get("particle_star");
    ps->bursts = {{0, 40}};
    ps->speedMin = 2;
    ps->speedMax = 4;
    ps->gravity = 3;
    ps->sizeMin = 0.15f;
    ps->sizeMax = 0.3f;
    ps->lifetimeMin = 1.2f;
    ps->lifetimeMax = 1.8f;
    ps->spinMin = -180;
    ps->spinMax = 180;
    ps->colorA = yellow;
    ps->colorB = Hex(0xff6b9a);
    ps->sortingOrder = 5;
    ps->Play();

    // UI ------------------------------------------------------------------------------------
    Canvas* canvas = ui::CreateCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    Image* touch = ui::CreateImage("TouchArea", root, nullptr, Color::Clear());
    touch->rectTransform()->StretchToParent();

    Image* top = ui::CreateImage("TopBar", root, Sprites::Get("panel"), Color{1, 1, 1, 0.92f});
    // Anchored along the whole top edge, so the width in the size delta is relative: -40 makes the
    // bar 40 narrower than the canvas, 20 on each side. The pivot at the top makes -24 the gap
    // above it.
    top->rectTransform()->setAnchors({0, 1}, {1, 1});
    top->rectTransform()->setPivot({0.5f, 1});
    top->rectTransform()->setSizeDelta({-40, 110});
    top->rectTransform()->setAnchoredPosition({0, -24});
    Image* coin = ui::CreateImage("Coin", top->gameObject(), Sprites::Get("coin"));
    coin->rectTransform()->Place({0, 0.5f}, {0.5f, 0.5f}, {60, 0}, {64, 64});
    coin->preserveAspect = true;
    Text* coins = ui::CreateText("Coins", top->gameObject(), "1,250", 40, Hex(0x7a4b12));
    coins->rectTransform()->Place({0, 0.5f}, {0, 0.5f}, {104, 0}, {200, 60});
    coins->alignment = TextAnchor::MiddleLeft;
    coins->fontStyle = FontStyle::Bold;
    Text* level = ui::CreateText("Level", top->gameObject(), "第 12 关 · Level 12", 38, Hex(0x35506b));
    level->rectTransform()->Place({1, 0.5f}, {1, 0.5f}, {-30, 0}, {340, 60});
    level->alignment = TextAnchor::MiddleRight;

    Image* panel = ui::CreateImage("Panel", root, Sprites::Get("panel"));
    panel->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 60}, {620, 380});
    Text* title = ui::CreateText("Title", panel->gameObject(), "水排序 Water Sort", 48, Hex(0x2d4a66));
    title->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -26}, {560, 70});
    title->fontStyle = FontStyle::Bold;
    Text* body = ui::CreateText("Body", panel->gameObject(),
                                "把同色的水倒进同一个瓶子。Pour each colour into a bottle of its own.", 28, Hex(0x4d6377));
    body->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -96}, {540, 84});

    Button* start = ui::CreateButton("StartButton", panel->gameObject(), Sprites::Get("button_green"), "开始 Start", 40);
    ui::Rect(start->gameObject())->Place({0.5f, 0}, {0.5f, 0}, {-140, 110}, {250, 96});
    Button* settings = ui::CreateButton("SettingsButton", panel->gameObject(), Sprites::Get("button_yellow"), "设置 Settings", 34);
    ui::Rect(settings->gameObject())->Place({0.5f, 0}, {0.5f, 0}, {140, 110}, {250, 96});

    Slider* bar = nullptr;
    {
        Image* back = ui::CreateImage("Progress", panel->gameObject(), Sprites::Get("progress_bar_bg"));
        back->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 40}, {520, 40});
        // The slider sits on the background image, and its fill lies in an area inset by 4 on each
        // side so that the frame stays visible.
        bar = back->gameObject()->AddComponent<Slider>();
        GameObject* area = ui::CreateObject("Fill Area", back->gameObject());
        ui::Rect(area)->StretchToParent(4, 4, 4, 4);
        Image* fill = ui::CreateImage("Fill", area, Sprites::Get("progress_bar_fill"));
        fill->rectTransform()->StretchToParent();
        bar->fillRect = fill->rectTransform();
        // The director sets the value every frame, so the bar takes no input.
        bar->setInteractable(false);
    }
    Text* status = ui::CreateText("Status", root, "按开始 · press Start", 30, Color::White());
    status->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 455}, {600, 50});
    status->outlineWidth = 2;
    status->outlineColor = Hex(0x2d4a66);

    Image* toggleBg = ui::CreateImage("SoundToggle", root, Sprites::Get("toggle_off"));
    toggleBg->rectTransform()->Place({1, 1}, {1, 1}, {-30, -160}, {120, 64});
    toggleBg->preserveAspect = true;
    auto* toggle = toggleBg->gameObject()->AddComponent<Toggle>();
    Image* on = ui::CreateImage("On", toggleBg->gameObject(), Sprites::Get("toggle_on"));
    on->rectTransform()->StretchToParent();
    on->preserveAspect = true;
    // The "on" picture covers the "off" one, and as the toggle's graphic it shows the state. It is
    // assigned before the state is set.
    toggle->graphic = on;
    toggle->setIsOn(true);

    auto* director = root->AddComponent<DemoDirector>();
    director->swaying = tilted->transform();
    director->bar = bar;
    director->status = status;
    director->burst = ps;
    start->onClick.AddListener(director, &DemoDirector::OnStart);
    // The pointer is captured by value, since the local variable is gone by the time the button is
    // pressed.
    settings->onClick.AddListener([status] { status->text = "设置 · Settings"; });
}

}  // namespace

void BuildDemoScene() {
    Engine::Get().RegisterScene("Demo", &Build);
    Engine::Get().LoadScene("Demo");
}
