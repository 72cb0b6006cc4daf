/*
 * Waits for the UI controller, then acts at most once per settle period: it presses the agree
 * button if the consent page is open, else the start button if the start page is open, and opens
 * the requested page once the main page is up.
 */
#include "app/PageOpener.h"

#include "debug/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/UIController.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"

namespace {
// Long enough for any page's opening animation to let its buttons take touches.
constexpr double kSettleSeconds = 1.5;
}  // namespace

void PageOpener::Update() {
    if (opened_ || !UIController::Instance()) return;
    const double now = engine::Time::realtimeSinceStartup();
    // Zero means the wait has not begun; it starts when the controller first exists.
    if (waitUntil_ == 0) waitUntil_ = now + kSettleSeconds;
    if (now < waitUntil_) return;
    // Renewed before each action, so the next page also gets time to settle.
    waitUntil_ = now + kSettleSeconds;
    if (UIController::IsOpened(UIPageId::Protocal)) {
        if (auto* consent = UIController::GetPage<ProtocolPage>(UIPageId::Protocal)) Autoplay::PressButton(consent->btnAgree);
        return;
    }
    if (UIController::IsOpened(UIPageId::Start)) {
        if (auto* start = UIController::GetPage<StartPage>(UIPageId::Start)) Autoplay::PressButton(start->startBtn);
        return;
    }
    if (!UIController::IsOpened(UIPageId::Main)) return;
    // Set before opening, so an unknown page is logged once and not tried again.
    opened_ = true;
    if (!UIController::Open(page)) engine::Log::Error(std::string("--open-page: there is no page ") + UIPageIdName(page));
}
