/*
 * Clears the guide's hand pointer only if it names this object.
 */
#include "board/GuideHand.h"

#include "board/GuideController.h"

void GuideHand::OnDestroy() {
    if (guide && guide->hand1 == gameObject()) guide->hand1 = nullptr;
    guide = nullptr;
}
