#include "board/GuideController.h"

#include "flow/GameController.h"
#include "record/RecordManager.h"

void GuideController::BottleGuideDisplay() {
    auto* rm = RecordManager::Instance();
    if (!rm) return;
    auto& record = rm->RecordData();
    bool due = ((GameController::IsBottleFull() && record.bottleFull < 2) ||
                (GameController::IsColorWrong() && record.colorWrong <= 1)) &&
               GameController::CurLevelIndex() <= 4;
    if (!due) {
        guideTextShown = false;
        handShown = false;
        return;
    }
    guideTextShown = true;
    if (GameController::IsBottleFull()) {
        guideTextTerm = "idt_tip1";
        record.bottleFull += 1;
    } else {
        guideTextTerm = "idt_tip2";
        record.colorWrong += 1;
    }
}

void GuideController::BottleTapGuideDisplay() {
    auto* rm = RecordManager::Instance();
    if (!rm) return;
    if (GameController::enterNormalChallengeLevel && !rm->RecordData().IsRewardGot(0) &&
        GameController::CurNormalChallengeLevelIndex() == 0)
        normalChallengeGuideShown = true;
}

void GuideController::BottleTapGuideHide() { normalChallengeGuideShown = false; }

void GuideController::FirstGuideTextUpdate(int index) {
    firstLevelGuideShown = false;
    if (index != 0) return;
    handShown = true;
}
