#pragma once
// The preview and start page of one normal challenge (page id FirstNormalChallenge): its picture
// and restriction; the first challenge starts free, every later one after a watched video.
#include "pagekit/PageMotion.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine
class ButtonClick;

class FirstNormalChallengePage : public UIBasePage {
public:
    static constexpr const char* kLayout = "FirstNormalChallengePage";

    engine::Button* closeBtn = nullptr;
    engine::Button* confirmBtn = nullptr;            // start with a video
    engine::Button* firstLevelConfirmBtn = nullptr;  // free start, challenge 0 only
    engine::Image* previewImg = nullptr;
    engine::Text* previewText = nullptr;
    ButtonClick* _confirmScript = nullptr;

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void SetPreviewText();
    void OnClick();
    void OnFirstClick();
    void Close();

    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    void OnVideoWatched();
    PageMotion motion_;
};
