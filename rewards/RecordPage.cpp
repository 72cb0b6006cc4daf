#include "rewards/RecordPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"
#include "flow/services/TimeController.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "rewards/RecordContentField.h"
#include "pagekit/ListRows.h"

using Quorlen::Tools::AppManager;
using Quorlen::Tools::WithdrawRecord;

// The given pointer is compared and not dereferenced, so a late reply whose page is no longer the
// registered one gets nullptr and is dropped.
RecordPage* RecordPage::Live(const RecordPage* page) {
    RecordPage* current = UIController::GetPage<RecordPage>(UIPageId::Record);
    return current == page ? current : nullptr;
}

void RecordPage::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(this, &RecordPage::Close);
    withdrawRecord = WithdrawRecord{};
    if (noInfo) noInfo->SetActive(false);
}

void RecordPage::OnOpen() {
    TimeController::StartGame();
    UpdateItems();
    const std::string name = AppManager::WeChatName(), id = AppManager::PlayerId(), pid = AppManager::PId();
    if (playerNameText) playerNameText->text = name;
    if (playerIDText) playerIDText->text = id;
    if (playerPidText) playerPidText->text = pid;
    engine::Log::Info("RecordPage WeChatName " + name);
    engine::Log::Info("RecordPage PId " + pid);
    StartRoutine(ScrollValueChange());
}

// Scrolls again one second after opening, in addition to the scroll in UpdateItems. The closing
// StopAllRoutines would also cut off another routine added to this page.
engine::Routine RecordPage::ScrollValueChange() {
    co_await engine::WaitForSeconds(1.0f);
    ScrollTo(scrollPos);
    StopAllRoutines();
}

void RecordPage::ScrollTo(float position) {
    if (myScrollRect) myScrollRect->setVerticalNormalizedPosition(position);
}

// Only a row that was really made enters the pool. It stays inactive until ShowHistory has an
// entry for it.
RecordContentField* RecordPage::AddRow() {
    if (!recordContentField || !contentFieldFather) return nullptr;
    RecordContentField* row = recordContentField(contentFieldFather);
    if (!row) return nullptr;
    row->transform()->setLocalScale({1, 1, 1});
    engine::Vec3 p = row->transform()->localPosition();
    row->transform()->setLocalPosition({p.x, p.y, 0});
    row->gameObject()->SetActive(false);
    recordContentFields.push_back(row);
    return row;
}

// Raising canRefresh here makes the first opening fetch. With five cash rules, five hidden rows
// are made; without a database none are, and ShowHistory adds them on demand.
void RecordPage::InitializeRecord() {
    if (hasInitialized) return;
    hasInitialized = true;
    if (GameController* gc = GameController::Instance()) gc->canRefresh = true;
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    const std::size_t tiers = db ? db->cashRules.size() : 0;
    for (std::size_t i = 0; i < tiers; ++i) AddRow();
}

void RecordPage::UpdateItems() {
    InitializeRecord();
    GameController* gc = GameController::Instance();
    if (gc && gc->canRefresh) {
        const RecordPage* self = this;
        AppManager::GetWithdrawRecord([self](bool success, const std::optional<WithdrawRecord>& record) {
            if (RecordPage* page = Live(self)) page->OnHistory(success, record);
        });
    } else {
        ReadOldRecord();
    }
    ScrollTo(1);
}

void RecordPage::OnHistory(bool success, const std::optional<WithdrawRecord>& record) {
    ShowHistory(success ? record : std::nullopt);
    withdrawRecord = success ? record : std::nullopt;
    // Lowered after a failed fetch too, so later openings repeat the stored result until the flag
    // is raised again.
    if (GameController* gc = GameController::Instance()) gc->canRefresh = false;
}

void RecordPage::ReadOldRecord() { ShowHistory(withdrawRecord); }

void RecordPage::ShowHistory(const std::optional<WithdrawRecord>& record) {
    const bool good = record && record->ec == 0 && !record->data.empty();
    if (!good) {
        if (noInfo) noInfo->SetActive(true);
        // The rows are left as they are here; hiding them is the work of CloseRecordContentField.
        return;
    }
    if (noInfo) noInfo->SetActive(false);
    // A history longer than the rows made so far gets more rows: no withdrawal is left out.
    while (recordContentFields.size() < record->data.size())
        if (!AddRow()) break;
    // Runs over the rows, not the entries: with five rows and three entries, rows 0 to 2 are
    // filled and rows 3 and 4 are hidden.
    for (std::size_t i = 0; i < recordContentFields.size(); ++i) {
        RecordContentField* row = recordContentFields[i];
        if (!row) continue;
        if (i >= record->data.size()) {
            row->gameObject()->SetActive(false);
            continue;
        }
        const auto& entry = record->data[i];
        row->gameObject()->SetActive(true);
        row->UpdateItem(entry.cash, entry.insertTime, entry.status);
    }
    ListRows::StackRows(contentFieldFather, ListRows::kRecordRowHeight);
}

void RecordPage::CloseRecordContentField() {
    if (noInfo) noInfo->SetActive(false);
    for (RecordContentField* row : recordContentFields)
        if (row) row->gameObject()->SetActive(false);
}

void RecordPage::Close() {
    AudioController::PlaySound("Click");
    CloseRecordContentField();
    UIController::Close(UIPageId::Record);
    ScrollTo(1);
}
