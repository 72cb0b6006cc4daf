#include "challenges/ChallengeLevelExitPage.h"

#include "board/GuideController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "pagekit/PageLayout.h"
#include "flow/services/AudioController.h"

namespace {
constexpr float kShrinkSeconds = 0.4f;
}

void ChallengeLevelExitPage::Awake() {
    motion_.Attach(this);
    if (clickBtn) clickBtn->onClick.AddListener(this, &ChallengeLevelExitPage::OnClick);
    if (returnBtn) returnBtn->onClick.AddListener(this, &ChallengeLevelExitPage::OnCancel);
    if (cancelBtn) cancelBtn->onClick.AddListener(this, &ChallengeLevelExitPage::OnCancel);
}

void ChallengeLevelExitPage::OnDestroy() { motion_.Kill(); }

void ChallengeLevelExitPage::OnOpen() { motion_.Open(0.6f, 0.4f); }

void ChallengeLevelExitPage::OnClick() {
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    if (GuideController* guide = GuideController::Instance()) guide->BottleTapGuideHide();
    UIPageId back;
    if (GameController::levelKind() == LevelKind::Challenge) {
        back = UIPageId::Challenge;
    } else if (GameController::levelKind() == LevelKind::NormalChallenge) {
        back = UIPageId::NormalChallenge;
    } else {
        return;  // no challenge in play: nothing to leave
    }
    GameController::setLevelKind(LevelKind::Main);
    // The record still holds the main level the player left; NextLevel starts it again.
    UIController::Close(UIPageId::Main);
    UIController::Open(back);
    motion_.Shrink(kShrinkSeconds, [] {
        UIController::Close(UIPageId::ChallengeLevelExit);
        GameController::NextLevel(true);
    });
}

void ChallengeLevelExitPage::OnCancel() {
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    motion_.Shrink(kShrinkSeconds, [] { UIController::Close(UIPageId::ChallengeLevelExit); });
}

void ChallengeLevelExitPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("LeaveButton", clickBtn);
    layout.Bind("ReturnButton", returnBtn);
    layout.Bind("CancelButton", cancelBtn);
}

UIBasePage* ChallengeLevelExitPage::Template(engine::GameObject* parent) {
    auto* page = PageLayout::Build<ChallengeLevelExitPage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
