#pragma once
// The page canvas of the game scene, bottom to top: the board's touch area, every page the page
// manager creates (in its creation order), and the splash picture (placed inactive; a scene that
// wants a timed splash instead of the start page activates it). The consent page opens over the
// start page on the first frame while the record has no consent.
#include "flow/PageTemplate.h"

class UIController;

namespace GameCanvas {
inline constexpr const char* kName = "UICanvas";
// How short the page canvas may get on a wide window, in canvas units (the reference is 720 x
// 1280): at 1280 x 720 the HUD's smallest labels stay about 16 pixels high. The loading scene's
// canvas uses it too, so its logo lands where the start page's is.
inline constexpr float kLandscapeHeight = 900.0f;
UIController* Build(const PageTemplates& templates);
}  // namespace GameCanvas
