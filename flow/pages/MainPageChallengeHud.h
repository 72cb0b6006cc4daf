#pragma once
// The main page's view of a challenge level: the entries give way to the exit button, and a
// time-limited level shows its countdown (which opens the failure page once per run-out) while a
// step-limited one shows the steps left.
#include <vector>

class MainPage;

class MainPageChallengeHud {
public:
    explicit MainPageChallengeHud(MainPage& page) : page_(page) {}

    // The challenge view as a challenge level opens.
    void SetUp();
    // Every frame: the countdown of a time-limited level.
    void Tick(float dt);
    void ShowClock(float remaining);
    // Time was added (a retry) or the page opened again: a new run-out may be reported.
    void ResetTimeUp() { timeUpReported_ = false; }

    // The shown steps left: the level's steps plus the retry bonus minus the moves made.
    static void UpdateSteps();

private:
    MainPage& page_;
    // The failure page was opened for the clock's current run-out; cleared when time is added.
    bool timeUpReported_ = false;
};
