#include "rewards/WalletPage.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "economy/TierProgress.h"
#include "economy/Withdrawal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"
#include "flow/services/Loc.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "pagekit/CashText.h"
#include "pagekit/ListRows.h"
#include "rewards/RewardEvents.h"
#include "rewards/WalletContentField.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;
using Quorlen::Tools::WithdrawStatus;

namespace {

// Gives null when there is no level database, so callers test the result. They fetch the list
// again in each callback instead of keeping the pointer, as the rules can be reset in between.
const std::vector<::CashRuleData>* Tiers() {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    return db ? &db->cashRules : nullptr;
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// The argument is compared as an address and never dereferenced, so a callback may pass a page
// that has since been destroyed.
WalletPage* WalletPage::Live(const WalletPage* page) {
    WalletPage* current = UIController::GetPage<WalletPage>(UIPageId::Wallet);
    return current == page ? current : nullptr;
}

// Creation ---------------------------------------------------------------------------------------

void WalletPage::Awake() {
    motion_.Attach(this);
    if (closeBtn) closeBtn->onClick.AddListener(this, &WalletPage::Close);
    if (recordText) recordText->onClick.AddListener(this, &WalletPage::RecordPageOpen);
    if (ruleText) ruleText->onClick.AddListener(this, &WalletPage::RulePageOpen);
    if (infoTransform) infoTransform->gameObject()->SetActive(false);
    walletSubscription_ = Events::OnWalletUpdate.Listen(this, &WalletPage::RefreshWalletContentField);
}

void WalletPage::OnDestroy() {
    walletSubscription_.Disconnect();
    motion_.Kill();
    for (auto& move : infoMoves_)
        if (move) move->Kill();
}

// Opening ----------------------------------------------------------------------------------------

void WalletPage::OnOpen() {
    // Opened again while the last closing still shrinks the page: that closing must not hide it.
    motion_.Open(0.5f, 0.3f);

    const WalletPage* self = this;
    GameController::ResetCashRules([self] {
        if (WalletPage* page = Live(self)) page->RefreshWalletContentField();
    });
    RefreshWalletContentField();

    if (GameController::CurLevelIndex() >= 2) StartRoutine(ShowAdvert());
}

engine::Routine WalletPage::ShowAdvert() {
    co_await engine::WaitForSeconds(1.0f);
    AdsManager::ShowInterstitial("In_Level");
    ScrollTo(scrollPos);
    // This stops the page's routines, the present one included, so it has to stay the last step.
    StopAllRoutines();
}

void WalletPage::ScrollTo(float position) {
    if (myScrollRect) myScrollRect->setVerticalNormalizedPosition(position);
}

// The rows ---------------------------------------------------------------------------------------

void WalletPage::BuildRows() {
    const auto* tiers = Tiers();
    if (!tiers || !walletContentField || !contentFieldFather) return;
    // Built once; a tier added by a later configuration gets its row then, so that no tier the
    // server offers is left without one.
    for (std::size_t i = walletContentFields.size(); i < tiers->size(); ++i) {
        WalletContentField* row = walletContentField(contentFieldFather);
        if (!row) continue;
        row->transform()->setLocalScale({1, 1, 1});
        // The press handler keeps this index for the row's lifetime, so row k has to go on
        // standing for tier k. Reordering walletContentFields would make a press ask for another
        // tier.
        const int index = static_cast<int>(i);
        if (row->getCashBtn) row->getCashBtn->onClick.AddListener([this, index] { OnSelectContentField(index); });
        walletContentFields.push_back(row);
    }
    hasInitialized = true;
}

void WalletPage::RefreshWalletContentField() {
    const auto* tiers = Tiers();
    if (!tiers) return;
    BuildRows();
    RecordData& record = RecordManager::RecordData();
    if (cashPoolText) cashPoolText->text = Rewards::CashText(record.CashPool());
    isNowSlider = false;

    auto L = [tiers](std::size_t k) { return (*tiers)[k].videonumlimiit; };
    for (std::size_t i = 0; i < walletContentFields.size(); ++i) {
        WalletContentField* row = walletContentFields[i];
        if (!row) continue;
        if (i >= tiers->size()) {
            // The server no longer offers this tier.
            row->gameObject()->SetActive(false);
            continue;
        }
        // The amount follows the tier list, so that what a row shows is what a tap asks for.
        if (row->rmbText)
            row->rmbText->text = Rewards::CashText(static_cast<double>(static_cast<float>((*tiers)[i].cash) / 100.0f));
        SetShown(row->Marker(), false);
        row->ShowAvailable(false);
        const int videos = record.totalADNum;
        if (videos < L(i) && !isNowSlider) {
            char line[160];
            std::snprintf(line, sizeof line, " WalletPage RefreshSlider, totalADNum:%d,  Index:%zu,  videonumlimiit:%d,  ",
                          videos, i, L(i));
            engine::Log::Info(line);
            isNowSlider = true;
            const float value = Economy::TierFraction(*tiers, static_cast<int>(i), videos);
            if (row->persentageSlider) row->persentageSlider->setValue(value);
            const float shown = row->persentageSlider ? row->persentageSlider->value() : value;
            if (row->persentageText) row->persentageText->text = std::to_string(static_cast<int>(shown * 100.0f)) + "%";
            record.nowWalletContentIndex = static_cast<int>(i);
        } else if (videos < L(i)) {
            if (row->persentageSlider) row->persentageSlider->setValue(0);
            if (row->persentageText) row->persentageText->text = "0%";
        } else {
            if (record.GetRMB.size() < i + 1) {
                engine::Log::Error("WithdrawFailed GetRMB i error" + std::to_string(i));
                break;
            }
            if (record.GetRMB[i]) {
                row->gameObject()->SetActive(false);
            } else {
                if (row->persentageSlider) row->persentageSlider->setValue(1);
                if (row->persentageText) row->persentageText->text = "100%";
                SetShown(row->Marker(), true);
                row->ShowAvailable(true);
            }
        }
    }
    ListRows::StackRows(contentFieldFather, ListRows::kWalletRowHeight);
}

// Withdrawing ------------------------------------------------------------------------------------

void WalletPage::OnSelectContentField(int index) {
    engine::Log::Info("walletpage OnSelectContentField index" + std::to_string(index));
    const auto* tiers = Tiers();
    if (!tiers || index < 0 || index >= static_cast<int>(tiers->size()) ||
        index >= static_cast<int>(walletContentFields.size()))
        return;
    RecordData& record = RecordManager::RecordData();
    if (!Economy::TierWithdrawable(*tiers, index, record.totalADNum, record.GetRMB)) {
        if (!Economy::TierReached(*tiers, index, record.totalADNum)) {
            // Not yet available: say what is missing instead of doing nothing.
            AudioController::PlaySound("Click");
            const int left = std::max(1, (*tiers)[static_cast<std::size_t>(index)].videonumlimiit - record.totalADNum);
            SetMessage(left == 1 ? Loc::Get("idt_TierVideoLeft") : Loc::Format("idt_TierVideosLeft", std::to_string(left)));
            InfoTextMove();
        }
        return;
    }
    // The server moves real money: not while this device cannot keep what it answers.
    std::string why;
    if (!RecordManager::SaveConfirmed(&why)) {
        engine::Log::Error("WalletPage OnSelectContentField: no withdrawal while the record cannot be saved (" + why + ")");
        SetMessage(Loc::Get("idt_WithdrawNoSave"));
        InfoTextMove();
        return;
    }
    const ::CashRuleData& tier = (*tiers)[static_cast<std::size_t>(index)];
    const WalletPage* self = this;
    AppManager::Withdraw(tier.degree, Economy::TierAmount(tier),
                         [self, index](bool success, const std::optional<WithdrawStatus>& status) {
                             if (WalletPage* page = Live(self)) page->OnWithdrawAnswer(index, success, status);
                         });
}

std::string WalletPage::WithdrawMessage(const WithdrawStatus& status, int index) {
    // The ec code is looked at first, and status counts only when ec is 0. Codes without a case
    // get a fixed English text instead of a localized one.
    switch (status.ec) {
        case 0:
            switch (status.status) {
                case 0: return Loc::Get("idt_Withdrawstatus0");
                case -1: return Loc::Get("idt_Withdrawstatus_1");
                case -2: return Loc::Get("idt_Withdrawstatus_2");
                case -3: return Loc::Get("idt_Withdrawstatus_3");
                case -4: {
                    const auto* tiers = Tiers();
                    const bool known = tiers && index >= 0 && index < static_cast<int>(tiers->size());
                    // The message shows one more than levellimit, so a limit of 4 reads as 5. An
                    // index outside the tier list gives 0 instead of reading past its end.
                    const int levels = known ? (*tiers)[static_cast<std::size_t>(index)].levellimit + 1 : 0;
                    return Loc::Get("idt_WanCheng") + std::to_string(levels) + Loc::Get("idt_GUAN") + Loc::Get("idt_CaiTiXian");
                }
                case -5: return Loc::Get("idt_Withdrawstatus_5");
                case -6: return Loc::Get("idt_Withdrawstatus_6");
                default: return "wrong status number";
            }
        case 1: return Loc::Get("idt_Withdrawec1");
        case 2: return Loc::Get("idt_Withdrawec2");
        case -1: return Loc::Get("idt_Withdrawec_1");
        case -3: return Loc::Get("idt_Withdrawec_3");
        case -4: return Loc::Get("idt_Withdrawec_4");
        case -6: return Loc::Get("idt_Withdrawec_6");
        case -7: return Loc::Get("idt_Withdrawec_7");
        default: return "wrong ec";
    }
}

void WalletPage::SetMessage(const std::string& text) {
    if (infoText) infoText->text = text;
}

void WalletPage::OnWithdrawAnswer(int index, bool success, const std::optional<WithdrawStatus>& status) {
    // A failed call and a missing status share one general message, and both still go on to
    // Resync.
    if (!success || !status) {
        SetMessage(Loc::Get("idt_WithdrawFailed"));
    } else {
        SetMessage(WithdrawMessage(*status, index));
        // Both codes must be 0 for a payout. This branch returns before Resync because OnWithdrawn
        // has already changed the record and the rows.
        if (status->ec == 0 && status->status == 0) {
            OnWithdrawn(index);
            InfoTextMove();
            return;
        }
    }
    Resync();
    InfoTextMove();
}

void WalletPage::OnWithdrawn(int index) {
    const auto* tiers = Tiers();
    if (!tiers || index < 0 || index >= static_cast<int>(tiers->size())) return;
    const ::CashRuleData& tier = (*tiers)[static_cast<std::size_t>(index)];
    RecordData& record = RecordManager::RecordData();
    // A success answered twice pays out once.
    if (!Economy::ApplyWithdrawal(record, tier, static_cast<std::size_t>(index))) return;
    RecordManager::Save();
    GameController::Pages().sliderAimValue = 0;
    GameController::Pages().isWithdraw = true;
    if (index < static_cast<int>(walletContentFields.size()) && walletContentFields[static_cast<std::size_t>(index)])
        walletContentFields[static_cast<std::size_t>(index)]->gameObject()->SetActive(false);
    if (cashPoolText) cashPoolText->text = Rewards::CashText(record.CashPool());
    AnalyticsManager::OnTotalCashChanged(Economy::TierAmount(tier));
    AudioController::PlaySound("Withdrawal");
    if (UIController::IsOpened(UIPageId::Settle)) Events::OnRedEnvelopeInSettleUpdate.Broadcast(0.0);
    ListRows::StackRows(contentFieldFather, ListRows::kWalletRowHeight);
}

void WalletPage::Resync() {
    // This callback uses the record alone and captures nothing of the page, so it needs no Live
    // check. A failed answer leaves the record as it was.
    AppManager::GetPlayerData([](bool success, const std::optional<Quorlen::Tools::PlayerData>& data) {
        if (!success || !data || data->ec != 0) return;
        RecordData& record = RecordManager::RecordData();
        record.totalADNum = data->data.videonum;
        record.SetCashPool(static_cast<double>(data->data.totalcash));
        RecordManager::Save();
    });
    // Sent without waiting for the player data; it is the answer to this request that redraws the
    // rows.
    RefreshContentFromService();
}

void WalletPage::RefreshContentFromService() {
    const WalletPage* self = this;
    AppManager::GetWithdrawRecord([self](bool success, const std::optional<Quorlen::Tools::WithdrawRecord>& history) {
        if (!success || !history || history->ec != 0) return;
        const auto* tiers = Tiers();
        if (!tiers) return;
        // Tiers are taken to be withdrawn in order: n past withdrawals mark the first n tiers.
        RecordData& record = RecordManager::RecordData();
        // The flags are rebuilt from nothing with one entry per tier, which also gives the refresh
        // the full list it needs. Two past withdrawals and four tiers give true, true, false,
        // false.
        record.GetRMB.clear();
        for (std::size_t i = 0; i < tiers->size(); ++i) record.GetRMB.push_back(history->data.size() > i);
        RecordManager::Save();
        // The record is updated and saved even if the page is gone; just the redraw depends on it.
        if (WalletPage* page = Live(self)) page->RefreshWalletContentField();
    });
}

// The message line ------------------------------------------------------------------------------

void WalletPage::InfoTextMove() {
    if (!infoTransform) return;
    engine::Transform* info = infoTransform;
    info->gameObject()->SetActive(true);
    // Each call moves by its own amount and takes exactly that back, so overlapping calls add up.
    auto moved = std::make_shared<float>(0.0f);
    engine::TweenPtr move = engine::Tweens::To(
        [moved] { return *moved; },
        [info, moved](float v) {
            engine::Vec3 p = info->localPosition();
            // Adds the step since the last update, not the whole offset: going from 20 to 35
            // raises the line by 15. With one move at 60 and another at 20, the line stands 80 up,
            // and the first takes back its 60 when it ends.
            p.y += v - *moved;
            info->setLocalPosition(p);
            *moved = v;
        },
        kInfoRise, 0.6f);
    move->OnComplete([info, moved] {
        engine::Vec3 p = info->localPosition();
        p.y -= *moved;
        info->setLocalPosition(p);
        *moved = 0;
        info->gameObject()->SetActive(false);
    });
    // Kept so that OnDestroy can kill moves still under way, as their callbacks hold a plain
    // pointer to the message's transform.
    infoMoves_.push_back(move);
    // Keep only the moves still running.
    std::erase_if(infoMoves_, [](const engine::TweenPtr& t) { return !t || !t->IsActive(); });
}

// Leaving ----------------------------------------------------------------------------------------

void WalletPage::RecordPageOpen() { UIController::Open(UIPageId::Record); }

void WalletPage::RulePageOpen() { UIController::Open(UIPageId::Rule); }

void WalletPage::Close() {
    AudioController::PlaySound("Click");
    ScrollTo(scrollPos);
    motion_.Shrink(0.3f, [] { UIController::Close(UIPageId::Wallet); });
}
