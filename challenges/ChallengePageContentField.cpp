#include "challenges/ChallengePageContentField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {
void Show(engine::Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}
}  // namespace

void ChallengePageContentField::Awake() {
    // A grey-out already on the slot is reused, and factor 0 starts it in full colour.
    grey_ = gameObject()->GetComponent<engine::UIGrey>();
    if (!grey_) grey_ = gameObject()->AddComponent<engine::UIGrey>();
    grey_->factor = 0;
}

float ChallengePageContentField::greyFactor() const { return grey_ ? grey_->factor : 0; }

void ChallengePageContentField::Apply(float grey, bool envelope, bool ticked, bool pressable, bool highlighted) {
    if (grey_) grey_->factor = grey;
    Show(redEnvelopeImage, envelope);
    Show(check, ticked);
    if (btnGet) btnGet->setInteractable(pressable);
    Show(availableImage, highlighted);
    // The day that can be taken now stands out from the ones still waiting.
    const float lift = highlighted ? kAvailableScale : 1.0f;
    transform()->setLocalScale({lift, lift, 1});
}

void ChallengePageContentField::RewardGetStatus() {
    look_ = Look::Claimed;
    Apply(1, false, true, false, false);
}

void ChallengePageContentField::DefaultStatus() {
    look_ = Look::Waiting;
    Apply(0, true, false, false, false);
}

void ChallengePageContentField::NowAvailable() {
    look_ = Look::Available;
    Apply(0, true, false, true, true);
}
