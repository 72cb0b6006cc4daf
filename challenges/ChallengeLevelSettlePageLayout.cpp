// The challenge settlement's bindings to its layout (content/ui/ChallengeLevelSettlePage.json):
// the reward's icon (bottle, undo, or a shop picture on its backing), its name and count, the
// day's envelope, the doubling video button with its two looks and the plain claim buttons.
#include "challenges/ChallengeLevelSettlePage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pagekit/ButtonClick.h"
#include "pagekit/PageLayout.h"

void ChallengeLevelSettlePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("RewardButton", rewardBtn);
    layout.Bind("NormalButton", normalBtn);
    layout.Bind("NormalMiddleButton", normalMiddleBtn);
    layout.Bind("ReturnButton", returnBtn);
    layout.Bind("UndoImage", undoImage);
    layout.Bind("BottleImage", bottleImage);
    layout.Bind("SkinImage", skinImage);
    layout.Bind("SkinBackgroundImage", skinBackgroundImage);
    layout.Bind("RewardText", rewardText);
    layout.Bind("RewardAmountText", rewardAmountText);
    layout.Bind("CashText", cashText);
}

UIBasePage* ChallengeLevelSettlePage::Template(engine::GameObject* parent) {
    auto* page = PageLayout::Build<ChallengeLevelSettlePage>(parent);
    if (page->rewardBtn) page->rewardBtn->gameObject()->AddComponent<ButtonClick>();
    page->gameObject()->SetActive(true);
    return page;
}
