#include "flow/pages/LoadingScene.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/Loc.h"
#include "flow/pages/PageWidgets.h"
#include "platform/AppManager.h"

void SceneLoading::Awake() {
    engine::Log::Info("Game Start");
    engine::Time::setTargetFrameRate(60);
    Quorlen::Tools::AppManager::Init();
    Loc::ChangeLanguageTo(engine::Services::SystemLanguage());
}

void SceneLoading::Start() { LoadLevel(); }

void SceneLoading::LoadLevel() { StartRoutine(LoadSequence()); }

engine::Routine SceneLoading::LoadSequence() {
    operation_ = loadSceneAsync ? loadSceneAsync(LoadingScene::kNextScene)
                                : engine::Engine::Get().LoadSceneAsync(LoadingScene::kNextScene);
    if (!operation_) co_return;
    operation_->allowSceneActivation = false;
    std::shared_ptr<engine::AsyncOperation> op = operation_;
    while (!op->isDone) {
        if (op->progress >= 0.9f && slider && slider->value() == 1.0f) op->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

void SceneLoading::Update() {
    if (!slider || slider->value() >= 1.0f) return;
    // A fixed animation: full after 12 frames, whatever the real progress.
    nowProgress += 9;
    slider->setValue(static_cast<float>(nowProgress) / 100.0f);
    if (text) text->text = ProgressText(slider->value());
}

std::string SceneLoading::ProgressText(float barValue) {
    // Seven significant digits, as a float holds them: 0.27f * 100 shows as 27, not 27.000002.
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(barValue * 100.0f));
    return Loc::Get("idt_Loading") + number + "%";
}

namespace LoadingScene {
namespace {
using engine::Color;
using PageWidgets::Picture;
namespace ui = engine::ui;
}  // namespace

void Build() {
    // A camera to clear the window behind the canvas.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->setLocalPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = {0.45f, 0.76f, 1.0f, 1};

    engine::Canvas* canvas = ui::CreateCanvas("LoadingCanvas");
    engine::GameObject* root = canvas->gameObject();
    // First, so that the services and the language are up before any text is looked up.
    auto* loading = root->AddComponent<SceneLoading>();

    // The splash picture carries the title and a few bottles.
    engine::Image* background = Picture("Background", root, "splash.png", {0.45f, 0.76f, 1.0f, 1});
    background->raycastTarget = false;
    background->rectTransform()->StretchToParent();

    // The bar: a track, and a fill whose right anchor follows the value.
    engine::Image* track = Picture("ProgressBar", root, "progress_bar_bg.png", {1, 1, 1, 0.5f});
    track->raycastTarget = false;
    track->rectTransform()->Place({0.5f, 0.17f}, {0.5f, 0.5f}, {0, 0}, {540, 44});
    engine::GameObject* fillArea = ui::CreateObject("FillArea", track->gameObject());
    ui::Rect(fillArea)->StretchToParent(4, 4, 4, 4);
    engine::Image* fill = Picture("Fill", fillArea, "progress_bar_fill.png", {1.0f, 0.78f, 0.2f, 1});
    fill->raycastTarget = false;
    fill->rectTransform()->StretchToParent();
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->setInteractable(false);  // a display, not a control
    slider->SetValueWithoutNotify(0);

    engine::Text* text = ui::CreateText("ProgressText", root, SceneLoading::ProgressText(0), 36);
    text->rectTransform()->Place({0.5f, 0.17f}, {0.5f, 1}, {0, -34}, {600, 56});
    text->outlineWidth = 3;
    text->outlineColor = {0.05f, 0.3f, 0.58f, 0.9f};

    loading->slider = slider;
    loading->text = text;
}

}  // namespace LoadingScene
