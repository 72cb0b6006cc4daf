// The settle page's bindings to its layout (content/ui/SettlePage.json): a dimmed screen, the
// panel with the level's coins, the cash pool, the withdrawal progress bar and the buttons, the
// envelopes that fly into the pool, and the overlay that blocks touches while they fly.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "pagekit/PageLayout.h"
#include "rewards/SettlePage.h"

void SettlePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("NextLevelButton", nextLevelBtn);
    layout.Bind("AccelerateButton", accelerateBtn);
    layout.Bind("AccelerateButton/Text", accelerateText);
    layout.Bind("WithdrawButton", withdrawBtn);
    layout.Bind("TierAmount", rmbText);
    layout.Bind("Slider", slider);
    layout.Bind("Percent", sliderText);
    layout.Bind("CoinAmount", coinAmountText);
    layout.Bind("CashPool", cashPoolText);
    flyRedEnvelopes.assign(kFlyingEnvelopes, nullptr);
    for (std::size_t i = 0; i < kFlyingEnvelopes; ++i)
        layout.Bind("FlyRedEnvelope" + std::to_string(i), flyRedEnvelopes[i]);
    layout.Bind("RedEnvelopeField", redEnvelopeField);
    layout.Bind("LightOutLine", lightOutLine);
    layout.Bind("AccelerateArrow", accelerateArror);
    layout.Bind("Mask", aMask);
    layout.Bind("AccelerateButton/VideoIcon", accelerateVideoIcon);
    layout.Bind("Panel", panel_);
}

void SettlePage::ShowButtonFace(bool withdraw) {
    if (accelerateVideoIcon) accelerateVideoIcon->SetActive(!withdraw);
    // The label takes the camera's room when there is none.
    if (accelerateText) accelerateText->rectTransform()->StretchToParent(withdraw ? 12.0f : 92.0f, 8, 12, 12);
    if (withdrawBtn) withdrawBtn->gameObject()->SetActive(!withdraw);
}

void SettlePage::PointArrow() {
    if (!accelerateArror) return;
    const bool pressable = accelerateBtn && accelerateBtn->interactable();
    if (accelerateArror->activeSelf() != pressable) accelerateArror->SetActive(pressable);
}

UIBasePage* SettlePage::Template(engine::GameObject* parent) {
    SettlePage* page = PageLayout::Build<SettlePage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
