// The red envelope page's bindings to its layout (content/ui/RedEnvelopePage.json): a dimmed
// screen, the opened envelope with its amount, the glow of the fixed envelope, the take and skip
// buttons, and the overlay that blocks touches until the opening animation has run.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "pagekit/PageLayout.h"
#include "rewards/RedEnvelopePage.h"

void RedEnvelopePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("Amount", rmbText);
    layout.Bind("GetRewardButton", getRewardBtn);
    layout.Bind("NextLevelButton", nextLevelBtn);
    layout.Bind("RedEnvelope", redEnvelopeRect);
    layout.Bind("RedMask", redMaskImage);
    layout.Bind("Mask", aMask);
}

UIBasePage* RedEnvelopePage::Template(engine::GameObject* parent) {
    RedEnvelopePage* page = PageLayout::Build<RedEnvelopePage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
