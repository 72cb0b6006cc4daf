/*
 * Wires the rules page's close button to a click sound and the closing of page id Rule.
 */
#include "rewards/RulePage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"

void RulePage::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener(this, &RulePage::Close);
}

void RulePage::Close() {
    AudioController::PlaySound("Click");
    UIController::Close(UIPageId::Rule);
}
