/*
 * Waits until the main page is alone and the board at rest for a full second, then disables the
 * autoplay and asks for the page named in target. A shop tab takes a second step on a later frame,
 * once the shop is open and has stopped sliding.
 */
#include "debug/PageShow.h"

#include "debug/Autoplay.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "flow/UIController.h"
#include "flow/pages/MainPage.h"
#include "puzzle/BottlesManager.h"
#include "shop/ShopPage.h"

namespace {
// The board has settled for this long before the page is asked for.
constexpr double kSettleSeconds = 1.0;
}  // namespace

void PageShow::Update() {
    if (done_) return;
    const double now = engine::Time::realtimeSinceStartup();
    if (!asked_) {
        auto* main = UIController::GetPage<MainPage>(UIPageId::Main);
        bool onlyMain = UIController::IsOpened(UIPageId::Main);
        for (const auto& [id, page] : UIController::pages())
            if (id != UIPageId::Main && UIController::IsOpened(id)) onlyMain = false;
        if (!main || !onlyMain || !BottlesManager::IsAtRest()) {
            // Any interruption restarts the wait: ready at 5.0 but disturbed at 5.6, the second is
            // counted anew.
            readySince_ = 0;
            return;
        }
        if (readySince_ == 0) readySince_ = now;
        if (now - readySince_ < kSettleSeconds) return;
        if (autoplay) autoplay->setEnabled(false);
        asked_ = true;
        if (target == "rate") {
            UIController::Open(UIPageId::Rate);
            done_ = true;
        } else if (target == "settings") {
            done_ = Autoplay::PressButton(main->btnSetting);
        } else {
            Autoplay::PressButton(main->btnShop);
            done_ = target == "shop";
        }
        return;
    }
    // A shop tab: pressed once the shop has slid in.
    auto* shop = UIController::GetPage<ShopPage>(UIPageId::Shop);
    if (!shop || !UIController::IsOpened(UIPageId::Shop) || shop->IsSliding()) return;
    // A press that fails leaves done_ false, so it is tried again on the next frame.
    done_ = Autoplay::PressButton(target == "shop-cap" ? shop->capBtn : shop->bottleBtn);
}
