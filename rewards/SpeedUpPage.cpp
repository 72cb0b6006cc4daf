#include "rewards/SpeedUpPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/UIController.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/AudioController.h"
#include "flow/services/Loc.h"
#include "rewards/RewardWidgets.h"

void SpeedUpPage::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(this, &SpeedUpPage::Close);
}

void SpeedUpPage::Close() {
    AudioController::PlaySound("Click");
    UIController::Close(UIPageId::SpeedUp);
}

UIBasePage* SpeedUpPage::Template(engine::GameObject* parent) {
    RewardWidgets::Dialog d = RewardWidgets::MakeDialog("SpeedUpPage", parent, "Speed2", {560, 520});
    engine::Image* icon = PageWidgets::Picture("SpeedIcon", d.panel, "icon_speed.png", {0.3f, 0.6f, 0.95f, 1});
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    icon->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {200, 200});
    auto* page = d.root->AddComponent<SpeedUpPage>();
    page->closeBtn = d.close;
    d.root->SetActive(true);
    return page;
}
