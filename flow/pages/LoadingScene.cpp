#include "flow/pages/LoadingScene.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/Loc.h"
#include "pagekit/PageLayout.h"
#include "pagekit/TitleLogo.h"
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
    // Set before the first wait, so the scene cannot switch while the bar is still filling.
    operation_->allowSceneActivation = false;
    // This copy keeps the awaited load alive and unchanged even if another LoadLevel replaces
    // operation_.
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
    // Eleven steps give 0.99 and the twelfth asks for 1.08. LoadSequence waits for exactly 1, so
    // it relies on the slider keeping to its range of 0 to 1.
    slider->setValue(static_cast<float>(nowProgress) / 100.0f);
    // Reads the slider back instead of nowProgress, so the text matches the bar.
    if (text) text->text = ProgressText(slider->value());
}

std::string SceneLoading::ProgressText(float barValue) {
    // Seven significant digits, as a float holds them: 0.27f * 100 shows as 27, not 27.000002.
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(barValue * 100.0f));
    return Loc::Get("idt_Loading") + number + "%";
}

// Shared by Build and CheckLayout, so the check covers the same widget names that the real scene
// needs.
void SceneLoading::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("ProgressBar", slider);
    layout.Bind("ProgressText", text);
    layout.Bind("Logo", logo);
}

namespace LoadingScene {

void Build() {
    // A camera to clear the window behind the canvas.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->setLocalPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = {0.45f, 0.76f, 1.0f, 1};

    engine::Canvas* canvas = engine::ui::CreateCanvas("LoadingCanvas");
    // First, so that the services and the language are up before any text is looked up.
    auto* loading = canvas->gameObject()->AddComponent<SceneLoading>();
    engine::ui::Layout layout = PageLayout::Load(SceneLoading::kLayout, canvas->gameObject());
    loading->BindLayout(layout);
    // Shows 0 % at once instead of the layout's own text until the first Update.
    loading->text->text = SceneLoading::ProgressText(0);
    TitleLogo::Apply(loading->logo);  // the language is chosen by now (SceneLoading's creation)
    // Shown last, when the text and logo are already set.
    layout.root()->SetActive(true);
}

void CheckLayout() {
    const engine::ui::Layout layout(engine::ui::ReadLayout(SceneLoading::kLayout));
    // Serves only as a place to bind to, so the check needs no canvas or camera.
    SceneLoading loading;
    loading.BindLayout(layout);
}

}  // namespace LoadingScene
