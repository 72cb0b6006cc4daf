#pragma once
// The loading scene "Loading": its SceneLoading component starts the platform services, picks the
// interface language, fills a progress bar and loads the scene "Game" in the background, holding
// its activation until the bar is full and the load has reached 90 %.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
class Image;
class Slider;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine

class SceneLoading : public engine::Component {
public:
    using AsyncLoader = std::function<std::shared_ptr<engine::AsyncOperation>(const std::string& scene)>;

    // Set on the scene object.
    engine::Slider* slider = nullptr;  // 0 to 1
    engine::Text* text = nullptr;
    engine::Image* logo = nullptr;     // the title, in the place the start page shows it
    // Starts the background load; the engine's by default (tests hand in a load they drive).
    AsyncLoader loadSceneAsync;

    int nowProgress = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Start the loading sequence; LoadNextLevel may be bound to a control.
    void LoadLevel();
    void LoadNextLevel() { LoadLevel(); }

    // The running load (nothing before the first frame).
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }

    static constexpr const char* kLayout = "LoadingPage";
    void BindLayout(const engine::ui::Layout& layout);

    // "idt_Loading" followed by the bar value as a percentage and "%" ("Loading... 27%").
    static std::string ProgressText(float barValue);

private:
    engine::Routine LoadSequence();
    std::shared_ptr<engine::AsyncOperation> operation_;
};

namespace LoadingScene {
inline constexpr const char* kName = "Loading";
inline constexpr const char* kNextScene = "Game";
// The scene file: a canvas with SceneLoading and the layout LoadingPage (the background, logo,
// progress bar and text).
void Build();
// Reads the layout and binds a detached SceneLoading to it; throws as building would.
void CheckLayout();
}  // namespace LoadingScene
