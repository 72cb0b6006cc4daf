#include "app/web/BrowserReport.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "flow/UIController.h"
#include "flow/services/CameraController.h"
#include "platform/desktop/AdsDummyController.h"
#include "record/RecordManager.h"

namespace web {
namespace {

// Window pixels (origin bottom-left, as input and the UI use them) to canvas fractions from the
// top-left, as a page sees its canvas.
nlohmann::json Point(float x, float y) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return {{"x", x / w}, {"y", 1.0f - y / h}};
}

// The buttons under root that are shown. "interactable": a press would act on it now (a button
// switched off, as the settle page's during its opening, takes none).
nlohmann::json Buttons(engine::GameObject* root) {
    nlohmann::json buttons = nlohmann::json::array();
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
        auto* rect = engine::AsRect(button->transform());
        if (!rect) continue;
        auto c = rect->GetWorldCorners();
        const engine::Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        nlohmann::json b = Point(centre.x, centre.y);
        b["name"] = button->gameObject()->name();
        b["interactable"] = button->isActiveAndEnabled() && button->IsInteractable();
        // A touch at its centre would reach it: nothing above it (a page's mask during an
        // opening animation, another page) takes the touch first.
        engine::Graphic* top = engine::EventSystem::RaycastTopmost(centre);
        b["reachable"] = top && top->gameObject()->GetComponentInParent<engine::Button>() == button;
        buttons.push_back(std::move(b));
    }
    return buttons;
}

// The simulated adverts' panels that are up, as pages over the game's own: their close and reward
// buttons are what a player presses next.
// Every overlay counts: the handler makes a new one at each initialisation and drives the newest.
void AdvertPanels(nlohmann::json& pages) {
    for (auto* adverts : engine::FindObjectsOfType<Quorlen::Tools::AdsDummyController>())
        for (engine::GameObject* panel : {adverts->nativeObject, adverts->interstitialObject, adverts->rewardedVideoObject})
            if (panel && panel->activeInHierarchy()) pages.push_back({{"id", panel->name()}, {"buttons", Buttons(panel)}});
}

nlohmann::json Bottles() {
    nlohmann::json bottles = nlohmann::json::array();
    engine::Camera* cam = CameraController::MainCamera();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return bottles;
    for (BottleController* bottle : BottlesManager::bottleControllers) {
        if (!bottle || !bottle->gameObject()->activeInHierarchy()) continue;
        engine::Vec3 s = cam->WorldToScreenPoint(bottle->transform()->position());
        nlohmann::json b = Point(s.x, s.y);
        b["selected"] = bottle == BottlesManager::sourceBottle;
        bottles.push_back(std::move(b));
    }
    return bottles;
}

}  // namespace

void BrowserReport::Attach() {
    auto* go = engine::GameObject::Create("BrowserReport");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<BrowserReport>();
}

void BrowserReport::LateUpdate() {
    // Only what exists is read: the managers' Instance() would create them.
    std::vector<std::pair<int, UIPageId>> open;
    for (const auto& [id, page] : UIController::pages())
        if (page && UIController::IsOpened(id)) open.emplace_back(page->transform()->GetSiblingIndex(), id);
    std::sort(open.begin(), open.end());  // drawing order: later siblings cover earlier ones
    nlohmann::json pages = nlohmann::json::array();
    for (const auto& [order, id] : open)
        pages.push_back({{"id", UIPageIdName(id)}, {"buttons", Buttons(UIController::GetPage(id)->gameObject())}});
    AdvertPanels(pages);
    nlohmann::json state;
    state["top"] = pages.empty() ? "" : pages.back()["id"];
    state["pages"] = std::move(pages);
    if (auto* records = engine::FindObjectOfType<RecordManager>()) {
        state["level"] = records->recordData.MaxCurLevelIndex + 1;  // the number the main page shows
        state["levelIndex"] = records->recordData.CurLevelIndex();
    }
    state["bottles"] = Bottles();
    // Whether a touch on the board would be taken now (no bottle sliding in, pouring or shaking).
    state["boardAtRest"] = !BottlesManager::bottleControllers.empty() && engine::FindObjectOfType<BottlesManager>() &&
                           BottlesManager::IsAtRest();
    std::string text = state.dump();
    if (text == last_) return;
    last_ = std::move(text);
    EM_ASM({ Module.watersortReport(UTF8ToString($0)); }, last_.c_str());
}

}  // namespace web
