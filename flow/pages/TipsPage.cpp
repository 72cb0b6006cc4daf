#include "flow/pages/TipsPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"
#include "flow/UIController.h"

void TipsPage::OnOpen() { openedRealtime = engine::Time::realtimeSinceStartup(); }

void TipsPage::Update() {
    if (engine::Time::realtimeSinceStartup() - openedRealtime >= static_cast<double>(delayCloseTime))
        UIController::Close(UIPageId::Tips);
}

UIBasePage* TipsPage::Template(engine::GameObject* parent) {
    // A notice, not a dialog: nothing of it takes touches, the game goes on below.
    engine::GameObject* root = PageWidgets::FullScreen("TipsPage", parent);
    auto* page = root->AddComponent<TipsPage>();
    engine::Image* panel = PageWidgets::Picture("Panel", root, "panel_dark.png", {0.1f, 0.12f, 0.2f, 0.85f});
    panel->raycastTarget = false;
    panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {560, 120});
    page->tipsText = engine::ui::CreateText("Text", panel->gameObject(), "", 34);
    page->tipsText->rectTransform()->StretchToParent(24, 12, 24, 12);
    page->tipsText->resizeTextForBestFit = true;
    page->tipsText->resizeTextMinSize = 20;
    return page;
}
