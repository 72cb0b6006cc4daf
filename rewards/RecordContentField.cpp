#include "rewards/RecordContentField.h"

#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "pagekit/CashText.h"

void RecordContentField::UpdateItem(double cash, const std::string& time, int status) {
    if (cashText) cashText->text = Rewards::CashText(cash);
    if (timeText) timeText->text = time;
    // Status 3 looks up "idt_WithdrawRecordStatus3"; only 0 to 6 are looked up.
    if (stateText && status >= 0 && status <= 6) stateText->text = Loc::Get("idt_WithdrawRecordStatus" + std::to_string(status));
}
