#pragma once
// The extra bottle offer (page id ExtraBottle): one more empty bottle for the level in play
// against a rewarded video, at most once a level. The page closes before the video plays; the
// reward acts on the level then in play and counts toward withdrawal like every video.
#include "flow/UIBasePage.h"
#include "pagekit/PageMotion.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace engine::ui {
class Layout;
}
class ButtonClick;

class ExtraBottlePage : public UIBasePage {
public:
    static constexpr const char* kLayout = "ExtraBottlePage";
    // More bottles than this on the board and no bottle is offered.
    static constexpr int kMaxBottlesForOffer = 13;

    engine::Button* clickBtn = nullptr;   // watch the video
    engine::Button* returnBtn = nullptr;  // close
    ButtonClick* _clickBtnScript = nullptr;
    engine::Text* forbidText = nullptr;   // the forbidden look's label: why the button is grey

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void OnClick();
    void Close();
    void OnReturn();

    // Binds the page's widgets (also on a layout read only, at start-up, where they stay empty).
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    static void GrantBottle();

    PageMotion motion_;
};
