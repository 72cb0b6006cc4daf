#pragma once
// The page canvas of the game scene, bottom to top: the board's touch area, every page the page
// manager creates (in its creation order), and the splash picture (placed inactive; a scene that
// wants a timed splash instead of the start page activates it). The consent page opens over the
// start page on the first frame while the record has no consent.
#include "flow/PageTemplate.h"

class UIController;

namespace GameCanvas {
inline constexpr const char* kName = "UICanvas";
UIController* Build(const PageTemplates& templates);
}  // namespace GameCanvas
