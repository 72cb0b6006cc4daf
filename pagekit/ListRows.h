#pragma once
// The rows of the wallet's and the records' lists: made from their row layouts at run time and
// stacked from the top of the list's content, hidden rows leaving no gap.
namespace engine {
class GameObject;
}

namespace ListRows {

inline constexpr float kWalletRowHeight = 130;
inline constexpr float kRecordRowHeight = 116;
inline constexpr float kRowGap = 14;

// Stacks the active rows of content from the top, rowHeight apart plus the gap, and sizes the
// content so that the list scrolls over exactly those rows. On a page laid out wide the steps grow
// with the page.
void StackRows(engine::GameObject* content, float rowHeight);

}  // namespace ListRows
