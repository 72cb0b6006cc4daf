// A records row: the amount on the left, the time under it, the state on the right.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/pages/PageWidgets.h"
#include "rewards/RecordContentField.h"
#include "rewards/RewardWidgets.h"

// Builds one hidden record row out of a card and three labels that start with no text, and hands
// them to the component that fills them later. The row is deactivated before the component is
// added and is returned that way, so the caller must activate it. On the 560 wide card, Cash and
// Time span 25 to 275 from the left and State spans 355 to 545, so the columns stay apart.
RecordContentField* RecordContentField::Template(engine::GameObject* parent) {
    engine::Image* card = RewardWidgets::RowCard("RecordContentField", parent);
    card->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {RewardWidgets::kRowWidth, RewardWidgets::kRecordRowHeight});
    engine::GameObject* row = card->gameObject();

    engine::Text* cash = RewardWidgets::Label("Cash", row, "", 34, {0.8f, 0.16f, 0.1f, 1}, {0, 0.5f}, {150, 20}, {250, 44});
    cash->fontStyle = engine::FontStyle::Bold;
    cash->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* time = RewardWidgets::Label("Time", row, "", 22, {0.5f, 0.35f, 0.25f, 1}, {0, 0.5f}, {150, -22}, {250, 32});
    time->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* state = RewardWidgets::Label("State", row, "", 30, {0.2f, 0.5f, 0.2f, 1}, {1, 0.5f}, {-110, 0}, {190, 44});
    state->alignment = engine::TextAnchor::MiddleRight;

    row->SetActive(false);
    auto* field = row->AddComponent<RecordContentField>();
    field->cashText = cash;
    field->timeText = time;
    field->stateText = state;
    return field;
}
