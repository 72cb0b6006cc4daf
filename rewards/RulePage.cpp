#include "rewards/RulePage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"
#include "flow/services/Loc.h"
#include "rewards/RewardWidgets.h"

void RulePage::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(this, &RulePage::Close);
}

void RulePage::Close() {
    AudioController::PlaySound("Click");
    UIController::Close(UIPageId::Rule);
}

UIBasePage* RulePage::Template(engine::GameObject* parent) {
    RewardWidgets::Dialog d = RewardWidgets::MakeDialog("RulePage", parent, "idt_WithdrawRules", {640, 1000});
    engine::Text* rules = engine::ui::CreateText("RuleText", d.panel, Loc::Get("idt_RuleText"), 28, {0.36f, 0.2f, 0.1f, 1});
    rules->rectTransform()->StretchToParent(50, 60, 50, 130);
    rules->alignment = engine::TextAnchor::UpperLeft;
    rules->lineSpacing = 1.25f;
    rules->resizeTextForBestFit = true;
    rules->resizeTextMinSize = 18;

    auto* page = d.root->AddComponent<RulePage>();
    page->closeBtn = d.close;
    d.root->SetActive(true);
    return page;
}
