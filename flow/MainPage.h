#pragma once
// The in-level page over the board. The step counter of a challenge level is static state.
#include <string>

#include "flow/UIBasePage.h"

class MainPage : public UIBasePage {
public:
    // The shown steps left: the level's steps plus the retry bonus minus the moves made.
    static inline std::string textChallengeStepsCount;
    static void UpdateChallengeSteps();
    static void ResetStatics() { textChallengeStepsCount.clear(); }
};
