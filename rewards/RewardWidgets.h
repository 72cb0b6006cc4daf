#pragma once
// Pieces shared by the wallet, records, rules and extra-bottle pages: the dimmed page with its
// titled panel and close button, labels, a progress bar, and a list that scrolls.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

namespace RewardWidgets {

inline constexpr float kRowWidth = 560;
inline constexpr float kWalletRowHeight = 130;
inline constexpr float kRecordRowHeight = 116;
inline constexpr float kRowGap = 14;

// A text placed at anchor (pivot at its middle) that shrinks to fit one line.
engine::Text* Label(const char* name, engine::GameObject* parent, const std::string& text, float size,
                    engine::Color color, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box);
// The card behind one row of a list (its height is set by the row).
engine::Image* RowCard(const char* name, engine::GameObject* parent);
// A bar that shows progress 0..1 (not dragged), placed at anchor with its left edge at position.
engine::Slider* ProgressBar(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

struct Dialog {
    engine::GameObject* root = nullptr;   // the page's root, inactive until the page is added
    engine::GameObject* panel = nullptr;  // the panel under the title
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;      // the cross at the panel's top right
};
// A full-screen page root (inactive, with a canvas group) dimming what lies below, with a
// centred panel of the given size and a title term.
Dialog MakeDialog(const std::string& name, engine::GameObject* parent, const std::string& titleTerm, engine::Vec2 size);

struct ScrollList {
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;  // rows go here, anchored at its top
};
// A clipped vertical list filling the given rectangle of parent.
ScrollList MakeScrollList(engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size);
// Stacks the active rows of content from the top, rowHeight apart plus the gap, and sizes the
// content so that the list scrolls over exactly those rows.
void StackRows(engine::GameObject* content, float rowHeight);

}  // namespace RewardWidgets
