// Nine-sliceable page panels, buttons, progress bar and toggle.

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

// Builds both panel variants on one outline, x 6 to 122 and y 6 to 118, so they can share a
// nine-slice border. The 10 px left below it give the shadow, moved 5 px down, some room.
Canvas panel(bool dark) {
  Canvas c(128, 128);
  const Shape outer = roundedBox({64.0f, 62.0f}, {58.0f, 56.0f}, 34.0f);
  dropShadow(c, outer, {0.0f, 5.0f}, 6.0f, Color::black(dark ? 0.3f : 0.2f));
  if (dark) {
    fill(c, outer, Color::hex(0x2A3358, 0.92f));
    stroke(c, offset(outer, -2.0f), 3.0f, Color::hex(0x6F7FC0, 0.8f));
    // The highlight fades to zero opacity at y 40, the same height where above() cuts it, so the
    // cut leaves no visible seam.
    fill(c, above(offset(outer, -6.0f), 40.0f), vertical(6.0f, 40.0f, Color::white(0.12f), Color::white(0.0f)));
  } else {
    fill(c, outer, ui::kCreamEdge);
    // Shrinking the outline by 6 px leaves the cream edge filled before it showing as a rim.
    const Shape face = offset(outer, -6.0f);
    fill(c, face, vertical(12.0f, 112.0f, Color::hex(0xFFFDF7), ui::kCream.darker(0.02f)));
    stroke(c, face, 1.5f, ui::kCreamEdge.darker(0.15f).withAlpha(0.6f));
    fill(c, above(offset(face, -4.0f), 30.0f), vertical(10.0f, 30.0f, Color::white(0.7f), Color::white(0.0f)));
  }
  return c;
}

Canvas button(Color base, int width) {
  Canvas c(width, 80);
  const float w = static_cast<float>(width);
  Gloss g;
  g.rim = 3.0f;
  g.depth = 6.0f;
  g.shadow = 0.25f;
  g.highlight = 0.45f;
  glossy(c, roundedBox({w * 0.5f, 37.0f}, {w * 0.5f - 6.0f, 32.0f}, 30.0f), base, g);
  return c;
}

// The play badge of a rewarded-video button, a picture of its own: drawn into the button's
// sliced face it would stretch with the button's height.
Canvas videoBadge() {
  Canvas c(48, 48);
  const Vec2 centre{24.0f, 23.0f};
  dropShadow(c, circle(centre, 20.0f), {0.0f, 2.0f}, 3.0f, Color::black(0.2f));
  fill(c, circle(centre, 20.0f), vertical(3.0f, 43.0f, Color::white(), Color::hex(0xEAF6EC)));
  const Shape play = offset(polygon({{centre.x - 6.0f, centre.y - 10.0f}, {centre.x + 11.0f, centre.y}, {centre.x - 6.0f, centre.y + 10.0f}}), 2.0f);
  fill(c, play, ui::kOrange);
  return c;
}

Canvas progressBackground() {
  Canvas c(64, 28);
  const Shape track = roundedBox({32.0f, 14.0f}, {30.0f, 12.0f}, 12.0f);
  fill(c, track, Color::hex(0x3A2A5A, 0.35f));
  // Makes an inner shadow. The 3 px band moved 2 px down covers about y 2.5 to 5.5 along the top
  // edge, while along the bottom it lands outside the track and the intersection drops it.
  fill(c, intersect(track, translate(outline(track, 3.0f), {0.0f, 2.0f})), Color::black(0.15f));
  stroke(c, track, 1.5f, Color::white(0.55f));
  return c;
}

Canvas progressFill() {
  Canvas c(64, 28);
  // Same box as the track in progressBackground(), so the two sprites line up when stacked. Change
  // both together.
  const Shape bar = roundedBox({32.0f, 14.0f}, {30.0f, 12.0f}, 12.0f);
  fill(c, bar, vertical(2.0f, 26.0f, Color::hex(0xFFE066), Color::hex(0xFF9F1C)));
  fill(c, above(offset(bar, -3.0f), 12.0f), Color::white(0.45f));
  stroke(c, bar, 1.5f, Color::hex(0xD9760F, 0.8f));
  return c;
}

Canvas toggle(bool on) {
  Canvas c(112, 60);
  const Shape track = roundedBox({56.0f, 28.0f}, {50.0f, 22.0f}, 22.0f);
  const Color base = on ? ui::kGreen : ui::kGrey;
  dropShadow(c, track, {0.0f, 2.0f}, 3.0f, Color::black(0.18f));
  fill(c, track, base.darker(0.15f));
  fill(c, offset(track, -3.0f), vertical(8.0f, 48.0f, base.darker(0.1f), base.lighter(0.1f)));
  // The knob sits 26 px either side of the track's centre at x 56. With radius 18 it spans 64 to
  // 100 when on, 6 px short of the track's end at 106, and mirrors that when off.
  const Vec2 knob{on ? 82.0f : 30.0f, 28.0f};
  dropShadow(c, circle(knob, 18.0f), {0.0f, 2.0f}, 3.0f, Color::black(0.25f));
  fill(c, circle(knob, 18.0f), vertical(10.0f, 46.0f, Color::white(), Color::hex(0xE3E7EE)));
  stroke(c, circle(knob, 18.0f), 1.2f, base.darker(0.3f).withAlpha(0.4f));
  return c;
}

}  // namespace

void addPanelsAndButtons(SpriteSet& set) {
  set.add("panel.png", "page panel, cream with a warm edge", panel(false)).border = {44, 48, 44, 42};
  set.add("panel_dark.png", "dark translucent panel (overlays, rows)", panel(true)).border = {44, 48, 44, 42};
  const std::pair<const char*, Color> buttons[] = {{"button_green.png", ui::kGreen},
                                                   {"button_yellow.png", ui::kYellow},
                                                   {"button_red.png", ui::kRed},
                                                   {"button_grey.png", ui::kGrey}};
  for (const auto& [file, color] : buttons) {
    set.add(file, "button face (nine-slice)", button(color, 160)).border = {38, 40, 38, 36};
  }
  set.add("button_video.png", "rewarded-video button face; its play badge is video_badge.png (nine-slice)", button(ui::kGreen, 220)).border = {38, 40, 38, 36};
  set.add("video_badge.png", "play badge of a rewarded-video button", videoBadge());
  set.add("progress_bar_bg.png", "progress bar track", progressBackground()).border = {14, 12, 14, 12};
  set.add("progress_bar_fill.png", "progress bar fill", progressFill()).border = {14, 12, 14, 12};
  set.add("toggle_on.png", "switch, on", toggle(true));
  set.add("toggle_off.png", "switch, off", toggle(false));
}

}  // namespace artgen
