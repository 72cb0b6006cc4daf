#pragma once
// The scale the in-level HUD (the main page) is laid out at. The page canvas fits the 720 x 1280
// reference inside the window; on a short, wide window that would shrink the HUD's labels to a
// dozen pixels, so the HUD alone grows until its layout is only kLandscapeHeight units tall (from
// 4:3 on). The other pages, whose panels need the full reference height, keep the plain fit.
namespace HudScale {

inline constexpr float kLandscapeHeight = 900.0f;

// Window pixels per HUD unit for the current window.
float Factor();

}  // namespace HudScale
