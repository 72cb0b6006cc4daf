// Pictures of the nine normal challenges: a small one for the ladder row and a larger one
// for the preview page. Each shows a board of that challenge's kind.

#include <string>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/MiniBoard.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

// Also the length of the colours table in plan() and the modulus for the hues in picture().
// Raising it without extending both gives boards with zero colours and reads past the end of the
// hues.
constexpr int kChallenges = 9;

// The ladder cycles through three kinds of challenge: tap bottles behind a dividing wall
// (the first challenge teaches taps), against the clock, and with a step limit.
enum class Kind { Taps, Time, Steps };

struct BoardPlan {
  int colours;
  int empty;
  Kind kind;
};

// Expects i from 0 to kChallenges - 1. The colour count climbs with i while the kind repeats every
// three: i = 4 gives 6 colours, 2 empty and Time.
BoardPlan plan(int i) {
  const int colours[kChallenges] = {4, 4, 5, 5, 6, 6, 7, 7, 8};
  const Kind kinds[3] = {Kind::Taps, Kind::Time, Kind::Steps};
  return {colours[i], 2, kinds[i % 3]};
}

// Corner badge naming the restriction: a clock or a pair of footprints.
void kindBadge(Canvas& c, Vec2 at, float r, Kind kind) {
  // Tap boards get no badge; drawBoard() marks their bottles instead.
  if (kind == Kind::Taps) return;
  Gloss g;
  g.rim = r * 0.08f;
  g.depth = r * 0.1f;
  g.shadowBlur = r * 0.15f;
  glossy(c, circle(at, r), kind == Kind::Time ? ui::kOrange : ui::kPurple, g);
  if (kind == Kind::Time) {
    fill(c, circle(at, r * 0.62f), Color::white());
    fill(c, unite(capsule(at, {at.x, at.y - r * 0.45f}, r * 0.07f), capsule(at, {at.x + r * 0.32f, at.y + r * 0.1f}, r * 0.07f)), ui::kNavy);
  } else {
    for (float side : {-1.0f, 1.0f}) {
      // The sign of side drives both offsets, so the left foot sits higher and the right one
      // lower, like a stride.
      const Vec2 foot{at.x + side * r * 0.26f, at.y + side * r * 0.12f};
      fill(c, ellipse(foot, r * 0.16f, r * 0.28f), Color::white());
      fill(c, circle({foot.x, foot.y - r * 0.38f}, r * 0.1f), Color::white());
    }
  }
}

void drawBoard(Canvas& c, const Rect& area, int i, const WaterPalette& water) {
  const BoardPlan p = plan(i);
  // The seed depends only on i (i = 3 gives 122), so the small and the detail picture ask for the
  // same board.
  std::vector<MiniBottle> board = shuffledBoard(p.colours, p.empty, 101u + static_cast<unsigned>(i) * 7u, static_cast<int>(water.colors.size()));
  const int n = static_cast<int>(board.size());
  // Up to 5 bottles stay in one row. Beyond that the upper row takes the odd one: 9 bottles split
  // into 5 and 4.
  const int upper = n <= 5 ? n : (n + 1) / 2;
  if (p.kind == Kind::Taps) {
    for (int k = 0; k < upper; k += 2) board[static_cast<std::size_t>(k)].tap = true;
  }
  const float aw = area.x1 - area.x0;
  const float ah = area.y1 - area.y0;
  const int rows = n <= 5 ? 1 : 2;
  // Takes the tighter of the height and width limits. In a 352.8 by 262.4 area with two rows of 4,
  // height allows 90.5 and width 142.3, so bottles are 90.5 tall and about 27 wide.
  const float bh = std::min(ah / (static_cast<float>(rows) * 1.45f), aw / (static_cast<float>(upper) * 0.62f));
  const float bw = bh * 0.3f;
  for (int k = 0; k < n; ++k) {
    const bool top = k < upper;
    const int inRow = top ? upper : n - upper;
    const int idx = top ? k : k - upper;
    // Equal gaps at both ends and between bottles, so a shorter lower row spreads out to the same
    // width.
    const float gap = (aw - bw * static_cast<float>(inRow)) / static_cast<float>(inRow + 1);
    const float x = area.x0 + gap + bw * 0.5f + static_cast<float>(idx) * (bw + gap);
    const float y = rows == 1 ? area.y0 + ah * 0.5f : area.y0 + ah * (top ? 0.27f : 0.75f);
    drawMiniBottle(c, {x, y}, bw, bh, board[static_cast<std::size_t>(k)], water);
  }
  // The wall needs two rows to stand between; at 51% of the height it fits between the row centres
  // at 27% and 75%. Its half height is held at 3 px or more, since 5% of a 48 px bottle would be
  // only 2.4.
  if (p.kind == Kind::Taps && rows == 2) {
    const float y = area.y0 + ah * 0.51f;
    Gloss g;
    g.rim = 1.5f;
    g.depth = 2.0f;
    g.shadowBlur = 2.0f;
    glossy(c, roundedBox({area.x0 + aw * 0.5f, y}, {aw * 0.47f, std::max(3.0f, bh * 0.05f)}, std::max(3.0f, bh * 0.05f)), Color::hex(0x9AA9D8), g);
  }
}

Canvas picture(int width, int height, int i, const WaterPalette& water, float radius) {
  Canvas c(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const Shape frame = roundedRect({4.0f, 4.0f, w - 4.0f, h - 6.0f}, radius);
  const Color hues[] = {Color::hex(0x7FC8FF), Color::hex(0x8FE3BE), Color::hex(0xFFC09E), Color::hex(0xC7B6FF), Color::hex(0x6E77C9),
                        Color::hex(0xFFD98A), Color::hex(0x9FD9F5), Color::hex(0xF5A3C0), Color::hex(0xA7E08F)};
  const Color hue = hues[i % kChallenges];
  dropShadow(c, frame, {0.0f, 3.0f}, 4.0f, Color::black(0.22f));
  fill(c, frame, vertical(4.0f, h, hue.lighter(0.35f), hue));
  fill(c, above(offset(frame, -4.0f), h * 0.35f), Color::white(0.18f));
  drawBoard(c, {w * 0.08f, h * 0.08f, w * 0.92f, h * 0.9f}, i, water);
  stroke(c, frame, 4.0f, Color::white(0.95f));
  // Goes on last so the badge overlaps the white frame. Its place and size follow the height
  // alone, which keeps it in the top right corner for either format.
  kindBadge(c, {w - h * 0.13f, h * 0.13f}, h * 0.09f, plan(i).kind);
  return c;
}

}  // namespace

void addPreviews(SpriteSet& set, const WaterPalette& water) {
  for (int i = 0; i < kChallenges; ++i) {
    const std::string n = std::to_string(i);
    const Kind k = plan(i).kind;
    const char* kind = k == Kind::Taps ? "tap bottles" : k == Kind::Time ? "time limit" : "step limit";
    set.add("preview_" + n + ".png", "ladder picture of normal challenge " + n + " (" + kind + ")", picture(180, 220, i, water, 22.0f));
    set.add("preview_" + n + "_detail.png", "preview-page picture of normal challenge " + n, picture(420, 320, i, water, 30.0f));
  }
}

}  // namespace artgen
