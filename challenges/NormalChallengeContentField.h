#pragma once
// One rung of the normal-challenge ladder: the unlock level, the challenge's picture, its lock
// and the challenge button, forbidden while locked, with a pass mark once its reward was taken.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace engine::ui {
class Layout;
}

class NormalChallengeContentField : public engine::Component {
public:
    static constexpr const char* kLayout = "NormalChallengeContentField";

    engine::Button* btnChallenge = nullptr;
    engine::GameObject* btnForbidImg = nullptr;
    engine::Text* btnChallengeText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Image* previewImg = nullptr;
    engine::Image* lockedBgImg = nullptr;
    engine::Image* lockImg = nullptr;
    engine::GameObject* pass = nullptr;

    // Challenge i is unlocked once the main level number reaches its unlock level.
    static bool IsUnlocked(int index);

    void InitItem(int index);
    void UpdateItem(int index, const std::function<void(int)>& onContentClick);
    void BtnAllow();
    void BtnForbid();
    void ReMoveListener(int index, const std::function<void(int)>& onContentClick);

    void BindLayout(const engine::ui::Layout& layout);
    static NormalChallengeContentField* Template(engine::GameObject* parent);

private:
    void SetButtonText(const std::string& text);
    engine::Text* forbidText_ = nullptr;
};
