#pragma once
// The withdrawal records (page id Record): the player's account identity and the history of
// withdrawals as the withdrawal server keeps it. Rows are made one per tier on the first
// opening, and more when the history grows longer, so that every past withdrawal has a row.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "flow/UIBasePage.h"
#include "platform/records/WithdrawRecord.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
namespace engine::ui {
class Layout;
}
class RecordContentField;

class RecordPage : public UIBasePage {
public:
    static constexpr const char* kLayout = "RecordPage";
    // Bound from the layout ----------------------------------------------------------------------------
    engine::Button* closeBtn = nullptr;
    engine::GameObject* noInfo = nullptr;  // shown when there is no history
    std::function<RecordContentField*(engine::GameObject* parent)> recordContentField;  // row template
    engine::GameObject* contentFieldFather = nullptr;
    engine::Text* playerIDText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Text* playerPidText = nullptr;
    engine::ScrollRect* myScrollRect = nullptr;

    // Run-time state ----------------------------------------------------------------------------------
    std::vector<RecordContentField*> recordContentFields;
    float scrollPos = 1;  // 1 = top
    // The last history received; nothing after a failed fetch.
    std::optional<Quorlen::Tools::WithdrawRecord> withdrawRecord = Quorlen::Tools::WithdrawRecord{};
    bool hasInitialized = false;

    void Awake() override;
    void OnOpen() override;

    void Close();
    void UpdateItems();
    void InitializeRecord();
    void ReadOldRecord();
    void CloseRecordContentField();

    // Binds the page's widgets (also on a layout read only, at start-up, where they stay empty).
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    void OnHistory(bool success, const std::optional<Quorlen::Tools::WithdrawRecord>& record);
    // Fills one row per entry of a good history, or shows noInfo.
    void ShowHistory(const std::optional<Quorlen::Tools::WithdrawRecord>& record);
    RecordContentField* AddRow();
    void ScrollTo(float position);
    engine::Routine ScrollValueChange();
    static RecordPage* Live(const RecordPage* page);
};
