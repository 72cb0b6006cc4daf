/*
 * Sends the player to the app market or simply closes the page.
 */
#include "rewards/RatePage.h"

#include "engine/ui/Button.h"
#include "flow/UIController.h"
#include "platform/AppManager.h"
#include "record/RecordManager.h"

void RatePage::Awake() {
    if (clickBtn) clickBtn->onClick.AddListener(this, &RatePage::OnClick);
    if (returnBtn) returnBtn->onClick.AddListener(this, &RatePage::OnReturn);
}

void RatePage::OnClick() {
    Quorlen::Tools::AppManager::GotoMarket();
    // Records the click, not an actual rating, and is saved before the page closes.
    RecordManager::RecordData().RatePageClicked = true;
    RecordManager::Save();
    UIController::Close(UIPageId::Rate);
}

void RatePage::OnReturn() { UIController::Close(UIPageId::Rate); }
