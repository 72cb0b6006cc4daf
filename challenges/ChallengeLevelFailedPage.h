#pragma once
// When the time or the steps of a challenge level run out (page id ChallengeLevelFailed): a
// sign-in challenge is retried free on a fresh board; a normal challenge is retried by a video
// that gives its steps or seconds again on the same board; or the player gives up and returns to
// the main level they left.
#include "pagekit/PageMotion.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
namespace ui {
class Layout;
}
}  // namespace engine
class ButtonClick;

class ChallengeLevelFailedPage : public UIBasePage {
public:
    static constexpr const char* kLayout = "ChallengeLevelFailedPage";

    engine::Button* clickBtn = nullptr;           // give up
    engine::Button* signInRetryBtn = nullptr;     // free retry
    engine::Button* challengeRetryBtn = nullptr;  // retry by video
    ButtonClick* _challengeRetryScript = nullptr;

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void OnSignInRetry();
    void OnChallengeRetry();
    void OnClick();

    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    void OnRetryVideoWatched();
    PageMotion motion_;
    bool acted_ = false;  // one way out per visit
};
