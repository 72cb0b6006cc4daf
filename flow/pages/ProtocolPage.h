#pragma once
// The consent page: the user agreement and privacy policy, to agree to or refuse. Agreeing is
// recorded and removes the page for the rest of the run; refusing shows a notice for 2 s and
// keeps the page. ConsentGate shows it over the start page until the player has agreed.
#include "engine/core/Component.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
namespace ui {
class Layout;
}
}  // namespace engine

class ProtocolPage : public UIBasePage {
public:
    static constexpr float kInfoSeconds = 2.0f;
    static constexpr float kDestroySeconds = 2.0f;

    // Set on the scene object (by the template).
    engine::Button* btnAgree = nullptr;
    engine::Button* btnRefuse = nullptr;
    engine::Button* btnProtocal = nullptr;
    engine::Button* btnPrivacy = nullptr;
    engine::GameObject* info = nullptr;  // the notice shown after a refusal

    void Awake() override;

    void OnAgreeClick();
    void OnRefuseClick();
    void OnProtocalClick();
    void OnPrivacyClick();
    // Hides the refusal notice again.
    void ForbidInfo();

    static constexpr const char* kLayout = "ProtocolPage";
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    engine::Routine HideInfoLater();
};

// Where the consent page is shown: on the game scene's first frame, over the start page, while
// the record has no consent.
class ConsentGate : public engine::Component {
public:
    void Start() override;
};
