#include "rewards/RedEnvelopePage.h"

#include "economy/LevelRewards.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/services/AudioController.h"
#include "flow/GameController.h"
#include "rewards/RewardEvents.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "record/RecordManager.h"
#include "pagekit/CashText.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;

namespace {
// A null transform is skipped, so together with TransformOf the callers need no check of their own
// for a part that is not bound.
void ScaleTo(engine::Transform* t, float s) {
    if (t) t->setLocalScale({s, s, s});
}
engine::Transform* TransformOf(engine::Button* b) { return b ? b->transform() : nullptr; }
}  // namespace

bool RedEnvelopePage::FixedEnvelopeCondition() {
    // The first normal challenge's reward, paid with its win and shown here.
    return GameController::CurNormalChallengeLevelIndex() == 0 &&
           GameController::levelKind() == LevelKind::NormalChallenge &&
           GameController::LastWin().rewardTaken;
}

// Parts are shrunk to zero and not deactivated: zero is where the opening sequence starts to grow
// them, while the skip button's active flag is left to the fixed envelope.
void RedEnvelopePage::HideParts() {
    ScaleTo(redEnvelopeRect, 0);
    ScaleTo(TransformOf(getRewardBtn), 0);
    ScaleTo(TransformOf(nextLevelBtn), 0);
}

bool RedEnvelopePage::IsOpenAnimationDone() const { return openSequence_ && openSequence_->IsComplete(); }

void RedEnvelopePage::Awake() {
    rect_ = engine::AsRect(transform());
    motion_.Attach(this);
    if (getRewardBtn) getRewardBtn->onClick.AddListener(this, &RedEnvelopePage::GetReward);
    if (nextLevelBtn) nextLevelBtn->onClick.AddListener(this, &RedEnvelopePage::NextLevel);
    HideParts();

    // Kept and restarted at every opening: 2.4 s from the first fade to the pulsing take button.
    openSequence_ = engine::Tweens::Sequence();
    openSequence_->Append(motion_.Fade(1.0f, 0.5f))
        ->Append(engine::DOScale(transform(), 1.0f, 0.3f))
        ->AppendInterval(0.2f);
    if (redEnvelopeRect) openSequence_->Append(engine::DOScale(redEnvelopeRect, 1.0f, 0.3f)->SetEase(engine::Ease::OutBounce));
    else openSequence_->AppendInterval(0.3f);
    openSequence_->AppendInterval(0.2f);
    if (getRewardBtn) openSequence_->Append(engine::DOScale(getRewardBtn->transform(), 1.0f, 0.2f));
    else openSequence_->AppendInterval(0.2f);
    openSequence_->AppendInterval(0.5f);
    if (nextLevelBtn) openSequence_->Append(engine::DOScale(nextLevelBtn->transform(), 0.7f, 0.2f));
    else openSequence_->AppendInterval(0.2f);
    openSequence_
        ->OnComplete([this] {
            if (getRewardBtn) {
                getRewardBtn->transform()->setLocalScale({1, 1, 1});
                if (rewardBtn_) rewardBtn_->Kill();  // one pulse at a time
                rewardBtn_ = engine::DOScale(getRewardBtn->transform(), 1.1f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
            }
            if (aMask) aMask->SetActive(false);
        })
        ->SetUpdate(true)
        ->SetAutoKill(false);
    openSequence_->Pause();
}

void RedEnvelopePage::OnDestroy() {
    // The tweens' callbacks hold this page's pointer and the pulse has no end of its own, so both
    // must be killed before the page goes.
    if (openSequence_) openSequence_->Kill();
    if (rewardBtn_) rewardBtn_->Kill();
}

void RedEnvelopePage::OnOpen() {
    if (openSequence_) openSequence_->Restart();
    videoAsked_ = false;
    rewardResult = 0;
    redEnvelopeCash = GameController::GetRandomNumber(0.2f, 0.35f, 2);
    // The very first level and the first normal-challenge reward: a fixed envelope that cannot
    // be skipped.
    if (GameController::CurLevelIndex() == 0 || FixedEnvelopeCondition()) {
        if (redMaskImage) redMaskImage->SetActive(true);
        if (nextLevelBtn) nextLevelBtn->gameObject()->SetActive(false);
        redEnvelopeCash = kFixedEnvelope;
    }
    if (rmbText) rmbText->text = Rewards::CashText(redEnvelopeCash);
}

void RedEnvelopePage::GetReward() {
    AudioController::PlaySound("Click");
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const double amount = redEnvelopeCash;
    if (GameController::CurLevelIndex() != 0 && !FixedEnvelopeCondition()) {
        videoAsked_ = true;
        AdsManager::ShowRewardVideo("Double_Bonus_LevelEnd", [this, amount] {
            GameController* controller = GameController::Instance();
            // A reward that arrives again, or after the page closed, pays nothing.
            if (!controller || !videoAsked_ || !UIController::IsOpened(UIPageId::RedEnvelope)) return;
            videoAsked_ = false;
            RecordData& r = RecordManager::RecordData();
            Economy::CreditEnvelope(r, amount, true);
            RecordManager::Save();
            GameController::Pages().TakeEnvelope(amount);
            AppManager::UpdatePlayerData(r.CurLevelIndex() + 1, static_cast<float>(r.CashPool()), true);
            rewardResult = 1;
            Close();
        });
    } else {
        // The fixed envelope: paid and saved with the win; taking it only shows it arrive.
        GameController::Pages().TakeEnvelope(amount);
        Close();
    }
    // Sent at once, before any video has ended, with the result as it stands now.
    AnalyticsManager::OnRedpackShow("guoguanhongbao", rewardResult, static_cast<float>(amount));
    AnalyticsManager::OnTotalCashChanged(static_cast<float>(amount));
}

void RedEnvelopePage::NextLevel() {
    AudioController::PlaySound("Click");
    GameController::Pages().getRedEnvelope = false;
    RecordData& record = RecordManager::RecordData();
    // Reading the count at 2 or more sets the interval to 4; saving reads it again.
    record.SetSkipRedEnvelopeCount(record.SkipRedEnvelopeCount() + 1);
    RecordManager::Save();
    GameController::Pages().redEnvelopeInterval = record.RedEnvelopeInterval;
    Close();
}

void RedEnvelopePage::Close() {
    if (aMask) aMask->SetActive(true);
    if (rewardBtn_) rewardBtn_->Pause();
    HideParts();
    if (redMaskImage && redMaskImage->activeSelf()) {
        redMaskImage->SetActive(false);
        if (nextLevelBtn) nextLevelBtn->gameObject()->SetActive(true);
    }
    // Opened from an open settle page, the envelope stays there; otherwise the settle page comes
    // next and receives the amount.
    if (FixedEnvelopeCondition() || !UIController::IsOpened(UIPageId::Settle)) {
        UIController::Open(UIPageId::Settle);
        Events::OnRedEnvelopeInSettleUpdate.Broadcast(redEnvelopeCash);
    }
    UIController::Close(UIPageId::RedEnvelope);
}
