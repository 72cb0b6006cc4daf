#include "challenges/ChallengeLevelFailedPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "pagekit/ButtonClick.h"
#include "flow/pages/MainPage.h"
#include "pagekit/PageLayout.h"
#include "flow/services/AudioController.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "puzzle/LevelData.h"
#include "puzzle/PlayTypes.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AppManager;
using WaterPuzzle::RestrictType;

namespace {
constexpr float kShrinkSeconds = 0.4f;
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void ChallengeLevelFailedPage::Awake() {
    motion_.Attach(this);
    if (clickBtn) clickBtn->onClick.AddListener(this, &ChallengeLevelFailedPage::OnClick);
    if (signInRetryBtn) signInRetryBtn->onClick.AddListener(this, &ChallengeLevelFailedPage::OnSignInRetry);
    if (challengeRetryBtn) {
        challengeRetryBtn->onClick.AddListener(this, &ChallengeLevelFailedPage::OnChallengeRetry);
        _challengeRetryScript = challengeRetryBtn->gameObject()->GetComponent<ButtonClick>();
    }
}

void ChallengeLevelFailedPage::OnDestroy() { motion_.Kill(); }

void ChallengeLevelFailedPage::OnOpen() {
    acted_ = false;
    AudioController::PlaySound("Fail");
    motion_.Open(1.0f, 0.6f);
    const bool signIn = GameController::levelKind() == LevelKind::Challenge;
    Show(signInRetryBtn, signIn);
    Show(challengeRetryBtn, !signIn);
    if (!signIn && _challengeRetryScript) {
        if (AdsManager::IsRewardVideoReady()) _challengeRetryScript->BtnActive();
        else _challengeRetryScript->BtnForbid();
    }
}

void ChallengeLevelFailedPage::OnSignInRetry() {
    if (acted_) return;
    acted_ = true;
    AudioController::PlaySound("Click");
    motion_.Shrink(kShrinkSeconds, [] {
        UIController::Close(UIPageId::ChallengeLevelFailed);
        GameController::StartChallengeLevel(RecordManager::RecordData().GETRewardTimes);
    });
}

void ChallengeLevelFailedPage::OnChallengeRetry() {
    if (acted_) return;
    AudioController::PlaySound("Click");
    // acted_ stays false while the video runs: if the reward callback never comes, the player can
    // still retry or give up.
    AdsManager::ShowRewardVideo("rewardChallengeRetry", [this] { OnRetryVideoWatched(); });
}

void ChallengeLevelFailedPage::OnRetryVideoWatched() {
    // The callback can come late, after another way out was taken or the page was closed; then it
    // must neither count the video nor extend the level.
    if (acted_ || !UIController::IsOpened(UIPageId::ChallengeLevelFailed)) return;
    acted_ = true;
    RecordData& record = RecordManager::RecordData();
    AppManager::UpdatePlayerData(record.CurLevelIndex(), static_cast<float>(record.CashPool()), true);
    record.totalADNum += 1;
    RecordManager::Save();
    motion_.Shrink(kShrinkSeconds, [] {
        UIController::Close(UIPageId::ChallengeLevelFailed);
        const WaterPuzzle::LevelData* level = GameController::LevelData();
        if (!level) return;
        if (level->restrictType == RestrictType::Steps) {
            // The allowance adds up over retries: with 20 steps in the level and 20 granted
            // before, the new value is 40.
            GameController::setRetrySteps(GameController::retrySteps() + level->steps);
            if (auto* main = UIController::GetPage<MainPage>(UIPageId::Main)) main->UpdateChallengeSteps();
        } else if (level->restrictType == RestrictType::Time) {
            GameController::setRetryTime(GameController::retryTime() + static_cast<float>(level->time));
        }
    });
}

void ChallengeLevelFailedPage::OnClick() {
    if (acted_) return;
    acted_ = true;
    AudioController::PlaySound("Click");
    // The record still holds the main level the player left; NextLevel starts it again.
    UIController::Close(UIPageId::Main);
    motion_.Shrink(kShrinkSeconds, [] {
        UIController::Close(UIPageId::ChallengeLevelFailed);
        GameController::setLevelKind(LevelKind::Main);
        GameController::NextLevel(true);
    });
}

void ChallengeLevelFailedPage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("GiveUpButton", clickBtn);
    layout.Bind("SignInRetryButton", signInRetryBtn);
    layout.Bind("ChallengeRetryButton", challengeRetryBtn);
}

UIBasePage* ChallengeLevelFailedPage::Template(engine::GameObject* parent) {
    auto* page = PageLayout::Build<ChallengeLevelFailedPage>(parent);
    // Awake looks this component up once and keeps the pointer, so it is added before the page
    // goes active.
    if (page->challengeRetryBtn) page->challengeRetryBtn->gameObject()->AddComponent<ButtonClick>();
    page->gameObject()->SetActive(true);
    return page;
}
