/*
 * Builds the shared parts of the reward pages in code: labels, row cards, a progress bar, a dialog
 * and a scrolling list. The functions keep no state; each creates objects under the given parent
 * and returns pointers for the caller to wire up. A page usually starts from MakeDialog, puts
 * labels and a MakeScrollList into its panel, adds its component and then activates the root.
 * StackRows comes later, whenever the set of active rows has changed.
 */
#include "rewards/RewardWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/Loc.h"

namespace RewardWidgets {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

engine::Text* Label(const char* name, engine::GameObject* parent, const std::string& text, float size, Color color,
                    Vec2 anchor, Vec2 position, Vec2 box) {
    engine::Text* t = ui::CreateText(name, parent, text, size, color);
    t->rectTransform()->Place(anchor, {0.5f, 0.5f}, position, box);
    t->resizeTextForBestFit = true;
    // Best fit may shrink the text to half its size and no further: a label of 48 stops at 24.
    t->resizeTextMinSize = size * 0.5f;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return t;
}

engine::Image* RowCard(const char* name, engine::GameObject* parent) {
    engine::Image* card = PageWidgets::Picture(name, parent, "panel.png", {1.0f, 0.92f, 0.8f, 1});
    // A warmer shade of the panel, so that the rows stand out from it.
    card->color = {1.0f, 0.88f, 0.72f, 1};
    card->raycastTarget = false;
    return card;
}

engine::Slider* ProgressBar(engine::GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    engine::Image* track = PageWidgets::Picture("Slider", parent, "progress_bar_bg.png", {0.55f, 0.36f, 0.24f, 1});
    track->raycastTarget = false;
    // The pivot is at the left middle, so position is the bar's left end and a wider size grows it
    // to the right.
    track->rectTransform()->Place(anchor, {0, 0.5f}, position, size);
    engine::GameObject* area = ui::CreateObject("Fill Area", track->gameObject());
    ui::Rect(area)->StretchToParent(3, 3, 3, 3);
    engine::Image* fill = PageWidgets::Picture("Fill", area, "progress_bar_fill.png", {1.0f, 0.72f, 0.15f, 1});
    fill->raycastTarget = false;
    // Both anchors lie on the left edge and the size is zero, so the bar starts empty. The area
    // around it is inset by 3 on each side, which keeps a full bar inside the track's border.
    fill->rectTransform()->setAnchors({0, 0}, {0, 1});
    fill->rectTransform()->setPivot({0, 0.5f});
    fill->rectTransform()->setSizeDelta({0, 0});
    fill->rectTransform()->setAnchoredPosition({0, 0});
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->setInteractable(false);
    return slider;
}

Dialog MakeDialog(const std::string& name, engine::GameObject* parent, const std::string& titleTerm, Vec2 size) {
    Dialog d;
    d.root = PageWidgets::FullScreen(name, parent);
    // Inactive while it is being built; the caller must set its page's fields and then activate
    // the root itself.
    d.root->SetActive(false);
    d.root->AddComponent<engine::CanvasGroup>();

    // The dim also takes the touches meant for the pages below.
    engine::Image* dim = ui::CreateImage("Dim", d.root, nullptr, {0.02f, 0.04f, 0.1f, 0.7f});
    dim->rectTransform()->StretchToParent();

    engine::Image* panel = PageWidgets::Picture("Panel", d.root, "panel.png", {1.0f, 0.96f, 0.86f, 1});
    panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    d.panel = panel->gameObject();

    // The title is 200 narrower than the panel, which leaves 100 free on each side. The close
    // button covers 10 to 82 from the right edge, so a title within its box stays clear of it.
    d.title = Label("Title", d.panel, Loc::Get(titleTerm), 48, {0.36f, 0.2f, 0.1f, 1}, {0.5f, 1}, {0, -64}, {size.x - 200, 70});
    d.title->fontStyle = engine::FontStyle::Bold;

    d.close = PageWidgets::SpriteButton("CloseButton", d.panel, "icon_close.png", {0.85f, 0.3f, 0.25f, 1}, "", 10);
    ui::Rect(d.close->gameObject())->Place({1, 1}, {0.5f, 0.5f}, {-46, -46}, {72, 72});
    return d;
}

ScrollList MakeScrollList(engine::GameObject* parent, Vec2 position, Vec2 size) {
    ScrollList list;
    engine::GameObject* view = ui::CreateObject("Scroll View", parent);
    ui::Rect(view)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    view->AddComponent<engine::RectMask2D>();
    // Drags anywhere in the list reach the scroll view, also between rows.
    ui::CreateImage("Hit", view, nullptr, Color::Clear())->rectTransform()->StretchToParent();
    list.scroll = view->AddComponent<engine::ScrollRect>();
    list.content = ui::CreateObject("Content", view);
    engine::RectTransform* c = ui::Rect(list.content);
    // Anchored along the view's top edge: the width follows the view, and the height is zero until
    // rows are stacked.
    c->setAnchors({0, 1}, {1, 1});
    c->setPivot({0.5f, 1});
    c->setSizeDelta({0, 0});
    c->setAnchoredPosition({0, 0});
    list.scroll->content = c;
    return list;
}

// With a row height of 116 and three active rows, they land at 0, -130 and -260, and the content
// becomes 390 high, as the gap after the last row is counted too. With no active row the height is
// 0.
void StackRows(engine::GameObject* content, float rowHeight) {
    if (!content) return;
    engine::Transform* t = content->transform();
    float y = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* row = t->GetChild(i)->gameObject();
        // A hidden row takes no space, so rows must be shown or hidden before this call.
        if (!row->activeSelf()) continue;
        ui::Rect(row)->setAnchoredPosition({0, -y});
        y += rowHeight + kRowGap;
    }
    engine::RectTransform* c = ui::Rect(content);
    // The content's top and bottom anchors coincide, so the y of its size delta is its full
    // height; x is kept because the width follows the view.
    c->setSizeDelta({c->sizeDelta().x, y});
}

}  // namespace RewardWidgets
