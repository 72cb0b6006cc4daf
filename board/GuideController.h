#pragma once
// The tutorial over the board: the first level's pointing hand and the hints after a refused pour.
// The drawn texts and hand come with the board's view; this keeps what they show.
#include <string>

#include "flow/Singleton.h"

class GuideController : public Singleton<GuideController> {
public:
    // What the guide shows right now (the view mirrors these).
    bool guideTextShown = false;
    std::string guideTextTerm;
    bool handShown = false;
    bool firstLevelGuideShown = false;
    bool normalChallengeGuideShown = false;

    void BottleGuideDisplay();
    void BottleTapGuideDisplay();
    void BottleTapGuideHide();
    void FirstGuideTextUpdate(int index);
};
