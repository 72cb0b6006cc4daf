#pragma once
// The title page the game opens on. Its start button asks, until the record notes the first
// account binding, for the first withdrawal tier; then (without waiting) it starts the saved
// level. It also hides the host's start-up logo once the page has been on screen for two frames.
#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
class Image;
namespace ui {
class Layout;
}
}  // namespace engine

class StartPage : public UIBasePage {
public:
    // Set on the scene object (by the template).
    engine::Image* logo1 = nullptr;  // stands for the host's start-up logo; hidden on opening
    engine::Image* logo2 = nullptr;  // the game's title; shown on opening
    engine::Button* startBtn = nullptr;
    engine::Button* privacyBtn = nullptr;
    engine::Button* userBtn = nullptr;

    float frame = 0;          // seconds since the page became active
    bool isLogoHide = false;  // the host's logo has been hidden
    engine::TweenPtr startPulse;

    void Awake() override;
    void OnOpen() override;
    void Update() override;

    void Privacy();
    void User();
    // The start button.
    void Close();

    static constexpr const char* kLayout = "StartPage";
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    // The first-start withdrawal and, when it did not pay, the re-read of the server's figures.
    static void RequestFirstWithdrawal();
};
