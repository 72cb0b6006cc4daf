#pragma once
// The double-speed offer (page id SpeedUp). The main page's speed button switches the speed
// itself and nothing opens this page; it exists so that the id has its page, and it closes.
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SpeedUpPage : public UIBasePage {
public:
    engine::Button* closeBtn = nullptr;

    void Awake() override;
    void Close();

    static UIBasePage* Template(engine::GameObject* parent);
};
