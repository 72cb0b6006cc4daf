// A wallet row: a card with the tier's amount, its progress bar with the percent, and the
// withdraw button (child 0 its label, child 1 the red dot shown while the tier can be withdrawn).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/Loc.h"
#include "rewards/RewardWidgets.h"
#include "rewards/WalletContentField.h"

// Assembles the row while it is switched off and switches it on after the fields are assigned,
// because Awake registers the press handler only if getCashBtn is already set.
WalletContentField* WalletContentField::Template(engine::GameObject* parent) {
    using engine::Color;
    namespace ui = engine::ui;

    engine::Image* card = RewardWidgets::RowCard("WalletContentField", parent);
    card->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {RewardWidgets::kRowWidth, RewardWidgets::kWalletRowHeight});
    engine::GameObject* row = card->gameObject();
    row->SetActive(false);

    engine::Image* icon = PageWidgets::Picture("Cash", row, "cash.png", {0.9f, 0.2f, 0.15f, 1});
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    icon->rectTransform()->Place({0, 0.5f}, {0.5f, 0.5f}, {56, 16}, {64, 64});

    // The amount starts empty; the wallet's refresh writes it from the tier list.
    engine::Text* amount = RewardWidgets::Label("Amount", row, "", 40, {0.8f, 0.16f, 0.1f, 1}, {0, 0.5f}, {205, 22},
                                                {200, 56});
    amount->fontStyle = engine::FontStyle::Bold;
    amount->alignment = engine::TextAnchor::MiddleLeft;

    engine::Slider* bar = RewardWidgets::ProgressBar(row, {0, 0.5f}, {104, -30}, {250, 30});
    // The percentage is a child of the bar, so it stays centred on the bar wherever that is
    // placed.
    engine::Text* percent = RewardWidgets::Label("Percent", bar->gameObject(), "0%", 22, Color::White(), {0.5f, 0.5f},
                                                 {0, 0}, {200, 30});
    percent->outlineWidth = 2;

    engine::Button* withdraw = PageWidgets::SpriteButton("GetCashButton", row, "button_yellow.png", {1.0f, 0.76f, 0.2f, 1},
                                                         Loc::Get("idt_Withdrawal"), 30, {0.52f, 0.25f, 0.05f, 1});
    ui::Rect(withdraw->gameObject())->Place({1, 0.5f}, {1, 0.5f}, {-24, 0}, {150, 72});
    // Marker() finds the dot by position as child 1 of the button, right after the label. Another
    // child added to the button before this line would be taken for the marker.
    engine::Image* dot = PageWidgets::Picture("CanWithdraw", withdraw->gameObject(), "red_dot.png", {0.95f, 0.15f, 0.1f, 1});
    // The dot overlaps the button's corner, and without this it could catch presses meant for the
    // button.
    dot->raycastTarget = false;
    dot->rectTransform()->Place({1, 1}, {0.5f, 0.5f}, {-8, -8}, {30, 30});
    // Hidden until a refresh finds the tier complete and not yet withdrawn.
    dot->gameObject()->SetActive(false);

    auto* field = row->AddComponent<WalletContentField>();
    field->rmbText = amount;
    field->persentageText = percent;
    field->getCashBtn = withdraw;
    field->persentageSlider = bar;
    row->SetActive(true);
    return field;
}
