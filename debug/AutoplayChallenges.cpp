// The autoplayer in the two challenge modes: it plays the day's challenge from the main page's
// button once a main level begins, starts every normal challenge its preview offers as it
// unlocks, and presses on through their pages as a player would — the doubled claim when a video
// is ready, the free retry (or the video retry) when a level runs out.
#include <string>

#include "board/BottlesManager.h"
#include "challenges/ChallengeLevelExitPage.h"
#include "challenges/ChallengeLevelFailedPage.h"
#include "challenges/ChallengeLevelSettlePage.h"
#include "challenges/ChallengePage.h"
#include "challenges/FirstNormalChallengePage.h"
#include "challenges/NormalChallengePage.h"
#include "challenges/NormalChallengeSettlePage.h"
#include "debug/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "pagekit/ButtonClick.h"
#include "flow/pages/MainPage.h"
#include "record/RecordManager.h"

namespace {

constexpr double kLookSeconds = 1.2;  // a page's opening has run by then

bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
// A two-look button in its pressable look.
bool Active(const ButtonClick* looks) { return looks && looks->_activeState && looks->_activeState->activeSelf(); }
// A page reported open whose object is not of its kind presses nothing (the caller waits).
template <typename Page>
engine::Button* PageButton(UIPageId id, engine::Button* Page::*button) {
    Page* p = UIController::GetPage<Page>(id);
    return p ? p->*button : nullptr;
}

}  // namespace

bool Autoplay::InChallengeLevel() { return GameController::InChallenge(); }

void Autoplay::NoteChallengeWins() {
    const bool settle = UIController::IsOpened(UIPageId::ChallengeLevelSettle);
    if (settle && !challengeSettleSeen_) {
        ++challengesWon_;
        framesThisLevel_ = 0;  // a board won counts as a level for the frame bound
    }
    challengeSettleSeen_ = settle;
    // The first normal challenge pays through the red envelope page, the others on their own.
    const bool result = UIController::IsOpened(UIPageId::NormalChallengeLevelSettle) ||
                        (UIController::IsOpened(UIPageId::RedEnvelope) && GameController::levelKind() == LevelKind::NormalChallenge);
    if (result && !normalResultSeen_) {
        ++normalChallengesWon_;
        framesThisLevel_ = 0;
    }
    normalResultSeen_ = result;
}

std::string Autoplay::ChallengeSummary() const {
    return "autoplay: challenges won " + std::to_string(challengesWon_) + ", normal challenges won " +
           std::to_string(normalChallengesWon_);
}

bool Autoplay::HandleChallengePages(double now) {
    static const UIPageId kPages[] = {UIPageId::FirstNormalChallenge, UIPageId::NormalChallenge,      UIPageId::Challenge,
                                      UIPageId::ChallengeLevelSettle, UIPageId::ChallengeLevelFailed, UIPageId::ChallengeLevelExit,
                                      UIPageId::NormalChallengeLevelSettle};
    for (UIPageId id : kPages) {
        if (!UIController::IsOpened(id)) continue;
        const double since = openedAt_.emplace(id, now).first->second;
        if (now - since < kLookSeconds) return true;  // looking at the page
        engine::Button* press = nullptr;
        switch (id) {
            case UIPageId::FirstNormalChallenge: {
                auto* p = UIController::GetPage<FirstNormalChallengePage>(id);
                if (!p) break;
                if (!playChallenges) press = p->closeBtn;
                else if (Shown(p->firstLevelConfirmBtn)) press = p->firstLevelConfirmBtn;
                else press = Active(p->_confirmScript) ? p->confirmBtn : p->closeBtn;
                break;
            }
            case UIPageId::NormalChallenge: press = PageButton(id, &NormalChallengePage::closeBtn); break;
            case UIPageId::Challenge: {
                auto* p = UIController::GetPage<ChallengePage>(id);
                if (!p) break;
                if (p->aMask && p->aMask->activeSelf()) return true;  // the envelopes are flying
                // Start the day's challenge once, from the board opened for it; close the board
                // when it opens after the win (or has nothing to start).
                const bool start = playChallenges && p->CanStart() && !InChallengeLevel() && !dailyStarted_ &&
                                   dailyTriedAt_ == RecordManager::RecordData().MaxCurLevelIndex;
                press = start ? p->clickBtn : p->closeBtn;
                if (press == p->clickBtn) dailyStarted_ = true;
                break;
            }
            case UIPageId::ChallengeLevelSettle: {
                auto* p = UIController::GetPage<ChallengeLevelSettlePage>(id);
                if (!p) break;
                if (Shown(p->normalMiddleBtn)) press = p->normalMiddleBtn;
                else press = Active(p->_rewardBtnScript) ? p->rewardBtn : p->normalBtn;
                break;
            }
            case UIPageId::ChallengeLevelFailed: {
                auto* p = UIController::GetPage<ChallengeLevelFailedPage>(id);
                if (!p) break;
                if (Shown(p->signInRetryBtn)) press = p->signInRetryBtn;
                else press = Active(p->_challengeRetryScript) ? p->challengeRetryBtn : p->clickBtn;
                break;
            }
            case UIPageId::ChallengeLevelExit: press = PageButton(id, &ChallengeLevelExitPage::cancelBtn); break;
            case UIPageId::NormalChallengeLevelSettle: press = PageButton(id, &NormalChallengeSettlePage::closeBtn); break;
            default: break;
        }
        if (!PressButton(press)) return true;  // not pressable yet: wait on this page
        openedAt_.erase(id);
        lastProgress_ = now;
        waitUntil_ = now + 0.3;
        return true;
    }
    return false;
}

bool Autoplay::StartDailyChallenge(double now) {
    if (!playChallenges || InChallengeLevel() || !UIController::IsOpened(UIPageId::Main)) return false;
    if (!BottlesManager::IsAtRest() || !BottlesManager::MoveOpStack.empty() || BottlesManager::bottleControllers.empty())
        return false;
    for (const auto& [id, page] : UIController::pages())
        if (id != UIPageId::Main && UIController::IsOpened(id)) return false;
    const RecordData& record = RecordManager::RecordData();
    if (record.GETRewardTimes >= record.loginDayNum || dailyTriedAt_ == record.MaxCurLevelIndex) return false;
    auto* main = UIController::GetPage<MainPage>(UIPageId::Main);
    if (!main || !PressButton(main->btnChallenge)) return false;
    // One try a main level: the board may still say no (the day's challenge is played).
    dailyTriedAt_ = record.MaxCurLevelIndex;
    dailyStarted_ = false;
    lastProgress_ = now;
    waitUntil_ = now + 0.3;
    return true;
}
