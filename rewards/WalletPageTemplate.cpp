// The wallet's object tree: a dimmed screen, the panel with the cash pool, the scrolling list of
// tiers, the links to the records and the rules, and the message line that floats over it.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/Loc.h"
#include "rewards/RewardWidgets.h"
#include "rewards/WalletContentField.h"
#include "rewards/WalletPage.h"

// Builds the widgets from back to front, keeps pointers to those the page needs, then adds the
// WalletPage component and hands them over. Positions are offsets from the panel's centre, with y
// growing upwards.
UIBasePage* WalletPage::Template(engine::GameObject* parent) {
    using engine::Color;
    namespace ui = engine::ui;
    const Color ink{0.36f, 0.2f, 0.1f, 1};

    RewardWidgets::Dialog d = RewardWidgets::MakeDialog("WalletPage", parent, "idt_WalletTitle", {640, 1060});
    engine::GameObject* box = d.panel;

    engine::Image* cash = PageWidgets::Picture("CashIcon", box, "cash.png", {0.9f, 0.2f, 0.15f, 1});
    // Decoration must not take taps.
    cash->raycastTarget = false;
    cash->preserveAspect = true;
    cash->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-170, 345}, {90, 90});
    RewardWidgets::Label("CashPoolLabel", box, Loc::Get("idt_CashPool"), 30, ink, {0.5f, 0.5f}, {50, 375}, {300, 44})
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* pool = RewardWidgets::Label("CashPool", box, "", 56, {0.8f, 0.16f, 0.1f, 1}, {0.5f, 0.5f}, {50, 320},
                                              {300, 70});
    pool->fontStyle = engine::FontStyle::Bold;
    pool->alignment = engine::TextAnchor::MiddleLeft;
    RewardWidgets::Label("Hint", box, Loc::Get("idt_WalletHint"), 24, {0.5f, 0.35f, 0.25f, 1}, {0.5f, 0.5f}, {0, 255},
                         {560, 36});

    // Centred at -45 and 560 high, the list reaches from 235 down to -325, which leaves room for
    // the hint above it and the links below.
    RewardWidgets::ScrollList list = RewardWidgets::MakeScrollList(box, {0, -45}, {RewardWidgets::kRowWidth + 10, 560});

    engine::Button* records = PageWidgets::TextLink("RecordButton", box, Loc::Get("idt_WithdrawRecords"), 32, ink);
    // At 250 wide and 150 off centre, the links cover -275 to -25 and 25 to 275, so their tap
    // areas stay 50 apart.
    ui::Rect(records->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -420}, {250, 60});
    engine::Button* rules = PageWidgets::TextLink("RuleButton", box, Loc::Get("idt_WithdrawRules"), 32, ink);
    ui::Rect(rules->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {150, -420}, {250, 60});

    // Last in the panel: the message floats over the list.
    engine::Image* info = ui::CreateImage("Info", box, nullptr, {0.1f, 0.08f, 0.08f, 0.85f});
    // The box lies over the rows, so it must let taps and drags through to the list.
    info->raycastTarget = false;
    info->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 96});
    engine::Text* infoText = ui::CreateText("InfoText", info->gameObject(), "", 30, Color::White());
    // The insets leave 528 by 84 of the 560 by 96 box; a long message shrinks to fit, but not
    // below size 18.
    infoText->rectTransform()->StretchToParent(16, 6, 16, 6);
    infoText->resizeTextForBestFit = true;
    infoText->resizeTextMinSize = 18;

    auto* page = d.root->AddComponent<WalletPage>();
    page->closeBtn = d.close;
    page->cashPoolText = pool;
    page->infoText = infoText;
    // The text is a child of the box, so moving this transform moves both.
    page->infoTransform = info->transform();
    page->recordText = records;
    page->ruleText = rules;
    // Only the function that makes a row is passed on; no row is built here.
    page->walletContentField = &WalletContentField::Template;
    page->contentFieldFather = list.content;
    page->myScrollRect = list.scroll;
    // Comes after the wiring, so whatever activation starts finds the fields set.
    d.root->SetActive(true);
    return page;
}
