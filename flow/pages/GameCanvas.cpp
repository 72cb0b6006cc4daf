/*
 * Assembles the page canvas: touch area, page controller, splash and consent gate, all under one
 * root. The order of creation matters, because it sets what lies on top of what.
 */
#include "flow/pages/GameCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/SplashPage.h"
#include "flow/UIController.h"
#include "flow/pages/UITouchHandler.h"

namespace GameCanvas {

UIController* Build(const PageTemplates& templates) {
    engine::Canvas* canvas = engine::ui::CreateCanvas(kName, 0);
    engine::GameObject* root = canvas->gameObject();

    // Lowest of all: what no page takes goes to the board.
    engine::Image* touchArea = engine::ui::CreateImage("TouchArea", root, nullptr, engine::Color::Clear());
    // Covers the whole canvas, so a touch anywhere that no page takes still reaches
    // UITouchHandler.
    touchArea->rectTransform()->StretchToParent();
    touchArea->gameObject()->AddComponent<UITouchHandler>();

    // Added between touch area and splash, so that its pages lie between them.
    auto* controller = root->AddComponent<UIController>(templates);

    SplashPage* splash = SplashPage::Template(root);
    splash->gameObject()->SetActive(false);

    root->AddComponent<ConsentGate>();
    return controller;
}

}  // namespace GameCanvas
