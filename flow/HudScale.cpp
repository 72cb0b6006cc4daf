/*
 * Computes the scale from the window size read afresh at each call, so no cached value can go
 * stale.
 */
#include "flow/HudScale.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace HudScale {

float Factor() {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    return engine::Canvas::ScaleFor(screen, {720.0f, 1280.0f}, engine::ScreenMatchMode::Expand, 0.0f, kLandscapeHeight);
}

}  // namespace HudScale
