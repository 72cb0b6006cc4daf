/*
 * Connects the close button to a handler that plays the click sound and has UIController close the
 * page.
 */
#include "rewards/SpeedUpPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"

void SpeedUpPage::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(this, &SpeedUpPage::Close);
}

void SpeedUpPage::Close() {
    AudioController::PlaySound("Click");
    UIController::Close(UIPageId::SpeedUp);
}
