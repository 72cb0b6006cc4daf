#pragma once
// The settings page (page id Info): the version and the player's platform ids, the sound switch,
// the colour-blind aid's switch (symbols on the water, applied to the board at once), the user
// agreement and privacy policy, and a way to the shop. It hides the banner while it is open and
// brings it back when it closes, from the third level on.
#include "flow/UIBasePage.h"
#include "pagekit/PageMotion.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine

class InfoPage : public UIBasePage {
public:
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kScaleInSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.3f;
    // Adverts around the page start after the first two levels.
    static constexpr int kAdvertAboveLevel = 1;

    // Set on the scene object (by the template) ---------------------------------------------------
    engine::Button* closeBtn = nullptr;
    engine::Button* soundBtn = nullptr;
    engine::Image* soundImage = nullptr;  // shows the sound state
    engine::Button* colorAidBtn = nullptr;
    engine::Image* colorAidImage = nullptr;  // shows the colour-blind aid's state
    engine::Button* userProtocol = nullptr;
    engine::Button* privacyPolicy = nullptr;
    engine::Button* shopBtn = nullptr;
    engine::GameObject* kefuInfo = nullptr;  // customer-service information, hidden on every opening
    engine::Text* versionCode = nullptr;
    engine::Text* pIdText = nullptr;
    engine::Text* playerIdText = nullptr;
    // The sound switch's two pictures.
    const engine::Sprite* soundOn = nullptr;
    const engine::Sprite* soundOff = nullptr;
    // The colour-blind aid switch's two pictures.
    const engine::Sprite* switchOn = nullptr;
    const engine::Sprite* switchOff = nullptr;

    static constexpr const char* kLayout = "InfoPage";
    void BindLayout(const engine::ui::Layout& layout);

    void Awake() override;
    void OnOpen() override;
    // The closing step, run by the page manager whenever the page is closed.
    void OnClose() override;
    void OnDestroy() override;

    void OnCloseClick();
    void OnSoundBtnClick();
    void OnColorAidClick();
    void OnUserProtocolClick();
    void OnPrivacyPolicyClick();
    // The shop button.
    void OnUserCenterClick();

    bool IsAnimating() const;

    static UIBasePage* Template(engine::GameObject* parent);

private:
    void ShowSoundState();
    void ShowColorAidState();

    engine::RectTransform* rect_ = nullptr;
    PageMotion motion_;
};
