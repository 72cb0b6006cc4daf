// The records page's object tree: a dimmed screen, the panel with the player's identity, the
// scrolling list of past withdrawals and the note shown when there are none.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "rewards/RecordContentField.h"
#include "rewards/RecordPage.h"
#include "rewards/RewardWidgets.h"

namespace {

// "Label:" on the left, the value after it.
engine::Text* IdentityLine(engine::GameObject* box, const char* name, const char* term, float y) {
    // Both boxes are placed by their middle. The label spans x -260 to -10 and is right-aligned,
    // the value spans 0 to 270 and is left-aligned, so the two texts meet around the panel's
    // centre with a gap of 10.
    const engine::Color ink{0.36f, 0.2f, 0.1f, 1};
    engine::Text* label = RewardWidgets::Label(name, box, Loc::Get(term), 28, ink, {0.5f, 0.5f}, {-135, y}, {250, 42});
    label->alignment = engine::TextAnchor::MiddleRight;
    engine::Text* value = RewardWidgets::Label((std::string(name) + "Value").c_str(), box, "", 28, {0.6f, 0.2f, 0.1f, 1},
                                               {0.5f, 0.5f}, {135, y}, {270, 42});
    value->alignment = engine::TextAnchor::MiddleLeft;
    return value;
}

}  // namespace

UIBasePage* RecordPage::Template(engine::GameObject* parent) {
    // The root comes back inactive and is activated at the end, once the fields are set, because
    // Awake registers the close listener only if closeBtn is already there.
    RewardWidgets::Dialog d = RewardWidgets::MakeDialog("RecordPage", parent, "idt_WithdrawRecords", {640, 1060});
    engine::GameObject* box = d.panel;

    engine::Text* name = IdentityLine(box, "WeChatName", "idt_WeChatName", 380);
    engine::Text* id = IdentityLine(box, "PlayerId", "idt_PlayerId", 335);
    engine::Text* pid = IdentityLine(box, "PId", "idt_PId", 290);

    // The list is 700 high around y -100, so it runs from 250 down to -450. The lowest identity
    // line ends at 269, just above it. The extra 10 of width leaves 5 on each side of a row.
    RewardWidgets::ScrollList list = RewardWidgets::MakeScrollList(box, {0, -100}, {RewardWidgets::kRowWidth + 10, 700});
    engine::Text* none = RewardWidgets::Label("NoInfo", box, Loc::Get("idt_NoWithdrawRecord"), 32, {0.5f, 0.35f, 0.25f, 1},
                                              {0.5f, 0.5f}, {0, 0}, {520, 60});

    auto* page = d.root->AddComponent<RecordPage>();
    page->closeBtn = d.close;
    page->noInfo = none->gameObject();
    // Kept as a function, so rows are made when the page needs them and not while the tree is
    // built.
    page->recordContentField = &RecordContentField::Template;
    page->contentFieldFather = list.content;
    page->playerIDText = id;
    page->playerNameText = name;
    page->playerPidText = pid;
    page->myScrollRect = list.scroll;
    d.root->SetActive(true);
    return page;
}
