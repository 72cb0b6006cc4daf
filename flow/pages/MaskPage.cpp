#include "flow/pages/MaskPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "flow/UIController.h"
#include "pagekit/PageLayout.h"
#include "platform/PlatformEvents.h"

void MaskPage::BindLayout(const engine::ui::Layout& layout) {
    layout.BindRoot(mask);  // the cover is the root itself
}

void MaskPage::Awake() { interstitial_ = Events::OnInterstitialUpdate.Listen(this, &MaskPage::OnInterstitial); }

void MaskPage::OnInterstitial(bool shown) {
    if (shown) UIController::Open(UIPageId::Mask);
    else UIController::Close(UIPageId::Mask);
}

UIBasePage* MaskPage::Template(engine::GameObject* parent) {
    MaskPage* page = PageLayout::Build<MaskPage>(parent);
    // Activation lets Awake subscribe; without it no broadcast would open the page.
    page->gameObject()->SetActive(true);
    return page;
}
