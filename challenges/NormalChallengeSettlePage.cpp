#include "challenges/NormalChallengeSettlePage.h"

#include <algorithm>
#include <string>

#include "economy/LevelRewards.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "pagekit/PageLayout.h"
#include "flow/services/AudioController.h"
#include "record/RecordManager.h"

namespace {
constexpr float kCloseEnableSeconds = 1.2f;
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

int NormalChallengeSettlePage::RewardFor(int index) { return Economy::NormalChallengeCoins(index); }

void NormalChallengeSettlePage::Awake() {
    motion_.Attach(this);
    if (closeBtn) closeBtn->onClick.AddListener(this, &NormalChallengeSettlePage::Close);
}

void NormalChallengeSettlePage::OnDestroy() {
    motion_.Kill();
    // A pending delay would otherwise fire after the page is gone; the one in flyDelay_ calls back
    // into this object.
    for (engine::SequencePtr* t : {&closeDelay_, &flyDelay_})
        if (*t) (*t)->Kill();
}

void NormalChallengeSettlePage::OnOpen() {
    if (closeBtn) closeBtn->setInteractable(false);
    if (UIController::IsOpened(UIPageId::ChallengeLevelExit)) UIController::Close(UIPageId::ChallengeLevelExit);
    CoinCountCalculate();
    ItemsPosSet();
    motion_.Open(0.5f, 0.3f);
    // The win paid and saved the coins; the count shown reaches them as the coin lands.
    ShowCoins(RecordManager::RecordData().CoinCount() - GameController::LastWin().coins);
    if (closeDelay_) closeDelay_->Kill();
    engine::Button* button = closeBtn;
    closeDelay_ = engine::Tweens::DelayedCall(kCloseEnableSeconds, [button] {
        if (button) button->setInteractable(true);
    });
}

void NormalChallengeSettlePage::CoinCountCalculate() {
    _reward = RewardFor(GameController::CurNormalChallengeLevelIndex());
    if (coinCountText) coinCountText->text = std::to_string(_reward);
}

void NormalChallengeSettlePage::ItemsPosSet() {
    const int i = GameController::CurNormalChallengeLevelIndex();
    // Taken before this win: the win paid nothing of its own.
    const bool got = !GameController::LastWin().rewardTaken;
    engine::Log::Info("normalchallengelevelindex " + std::to_string(i));
    engine::Log::Info(std::string("IsRewardGot ") + (got ? "True" : "False"));
    if (got) {
        if (rewardGobj) rewardGobj->SetActive(false);
        if (coin) coin->setEnabled(false);
        Show(coinCountText, false);
    } else {
        if (rewardGobj) rewardGobj->SetActive(true);
        if (coin) coin->setEnabled(true);
        Show(coinCountText, true);
    }
    if (noRewardText) noRewardText->SetActive(got);
}

void NormalChallengeSettlePage::PayReward() {
    // The coin's enabled state is this visit's claim; it is spent by paying.
    if (!coin || !coin->enabled()) return;
    coin->setEnabled(false);
    ShowCoins(RecordManager::RecordData().CoinCount());
}

void NormalChallengeSettlePage::ShowCoins(int count) {
    if (coinContentText) coinContentText->text = std::to_string(count > 0 ? count : 0);
}

void NormalChallengeSettlePage::Close() {
    if (motion_.shrinking()) return;
    if (closeBtn) closeBtn->setInteractable(false);
    AudioController::PlaySound("Click");
    PayReward();
    NextNormalLevel();
}

void NormalChallengeSettlePage::NextNormalLevel() {
    // Close and the delayed call from OnFlyOver can both arrive here; while the shrink runs, the
    // second one is dropped, so NextLevel is not called twice.
    if (motion_.shrinking()) return;
    motion_.Shrink(0.3f, [] { UIController::Close(UIPageId::NormalChallengeLevelSettle); });
    UIController::Close(UIPageId::Main);
    GameController::NextLevel(true);
}

void NormalChallengeSettlePage::OnFlyOver() {
    PayReward();
    if (flyDelay_) flyDelay_->Kill();
    // Leaves the new coin total on show for 0.6 seconds; a repeated call restarts the wait.
    flyDelay_ = engine::Tweens::DelayedCall(0.6f, [this] { NextNormalLevel(); });
}

void NormalChallengeSettlePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("Reward", rewardGobj);
    layout.Bind("CoinCount", coinCountText);
    layout.Bind("CoinContent", coinContentText);
    layout.Bind("Reward/Coin", coin);
    layout.Bind("NoReward", noRewardText);
}

UIBasePage* NormalChallengeSettlePage::Template(engine::GameObject* parent) {
    auto* page = PageLayout::Build<NormalChallengeSettlePage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
