#pragma once
// The withdrawal rules (page id Rule): a fixed text and a close button.
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class RulePage : public UIBasePage {
public:
    engine::Button* closeBtn = nullptr;

    void Awake() override;
    void Close();

    static UIBasePage* Template(engine::GameObject* parent);
};
