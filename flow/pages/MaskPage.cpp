#include "flow/pages/MaskPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/pages/PageWidgets.h"

UIBasePage* MaskPage::Template(engine::GameObject* parent) {
    engine::GameObject* root = PageWidgets::FullScreen("MaskPage", parent);
    auto* page = root->AddComponent<MaskPage>();
    // Invisible: the advert draws its own dimming; this only takes the touches.
    page->mask = root->AddComponent<engine::Image>();
    page->mask->color = engine::Color::Clear();
    page->mask->raycastTarget = true;
    return page;
}
