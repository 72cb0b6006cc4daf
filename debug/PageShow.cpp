#include "debug/PageShow.h"

#include "board/BottlesManager.h"
#include "debug/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "flow/UIController.h"
#include "flow/pages/MainPage.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "shop/ShopPage.h"

namespace {
// The board has been at rest this long, with the main page alone, before the page is asked for.
constexpr double kSettleSeconds = 1.0;
// Long enough for the consent and start pages' opening animations to let their buttons take touches.
constexpr double kPageOpeningSeconds = 1.5;

bool PlayerWay(const std::string& target) {
    return target == "shop" || target == "shop-bottle" || target == "shop-cap" || target == "settings" || target == "rate";
}

// The simulated adverts, shown at once however long ago the last one was, to look at them.
bool Advert(const std::string& target) { return target == "interstitial" || target == "video"; }

std::optional<UIPageId> PageNamed(const std::string& name) {
    for (int i = 1; i < kUIPageIdCount; ++i)  // Splash has no page
        if (name == UIPageIdName(static_cast<UIPageId>(i))) return static_cast<UIPageId>(i);
    return std::nullopt;
}

bool OnlyMainOpen() {
    if (!UIController::IsOpened(UIPageId::Main)) return false;
    for (const auto& [id, page] : UIController::pages())
        if (id != UIPageId::Main && UIController::IsOpened(id)) return false;
    return true;
}
}  // namespace

bool PageShow::Known(const std::string& target) { return PlayerWay(target) || Advert(target) || PageNamed(target).has_value(); }

void PageShow::PassFirstPages(double now) {
    if (now < waitUntil_) return;
    if (waitUntil_ == 0) {
        waitUntil_ = now + kPageOpeningSeconds;
        return;
    }
    waitUntil_ = now + kPageOpeningSeconds;
    if (UIController::IsOpened(UIPageId::Protocal)) {
        if (auto* consent = UIController::GetPage<ProtocolPage>(UIPageId::Protocal)) Autoplay::PressButton(consent->btnAgree);
    } else if (UIController::IsOpened(UIPageId::Start)) {
        if (auto* start = UIController::GetPage<StartPage>(UIPageId::Start)) Autoplay::PressButton(start->startBtn);
    }
}

void PageShow::Update() {
    if (done_ || !UIController::Instance()) return;
    const double now = engine::Time::realtimeSinceStartup();
    if (asked_) {
        // A shop tab: pressed once the shop has slid in.
        auto* shop = UIController::GetPage<ShopPage>(UIPageId::Shop);
        if (!shop || !UIController::IsOpened(UIPageId::Shop) || shop->IsSliding()) return;
        done_ = Autoplay::PressButton(target == "shop-cap" ? shop->capBtn : shop->bottleBtn);
        return;
    }
    if (!autoplay) PassFirstPages(now);
    const bool inPlay = OnlyMainOpen() && !BottlesManager::bottleControllers.empty() && BottlesManager::IsAtRest();
    if (!inPlay) {
        // Something else is on screen (a guide, a page, an advert): the autoplay sees to it.
        if (autoplay && readySince_ != 0) autoplay->setEnabled(true);
        readySince_ = 0;
        return;
    }
    if (autoplay) autoplay->setEnabled(false);
    if (readySince_ == 0) readySince_ = now;
    if (now - readySince_ < kSettleSeconds) return;
    Ask();
}

void PageShow::Ask() {
    auto* main = UIController::GetPage<MainPage>(UIPageId::Main);
    if (!main) return;
    if (target == "settings") {
        done_ = Autoplay::PressButton(main->btnSetting);
    } else if (Advert(target)) {
        done_ = true;
        auto* ads = Quorlen::Tools::AdsDummyHandler::Instance();
        if (target == "video") ads->ShowRewardVideo("Show", nullptr);
        else ads->ShowInterstitial("Show");
    } else if (target == "shop" || target == "shop-bottle" || target == "shop-cap") {
        asked_ = Autoplay::PressButton(main->btnShop);
        done_ = asked_ && target == "shop";
    } else {
        // The rating page, which only a won sixth level opens, and every other page: directly.
        const UIPageId page = target == "rate" ? UIPageId::Rate : PageNamed(target).value_or(UIPageId::Main);
        done_ = true;
        if (!UIController::Open(page)) engine::Log::Error("--show: there is no page " + target);
    }
}
