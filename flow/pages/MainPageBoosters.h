#pragma once
// The main page's booster bar: reset, undo, extra bottle and skip at the bottom, and the
// double-speed switch. It wires their buttons, keeps their counts and availability up to date
// (every few seconds too, as a video may become ready), and pulses the extra-bottle button at a
// dead end.
#include <vector>

#include "flow/core/Event.h"

class MainPage;

class MainPageBoosters {
public:
    explicit MainPageBoosters(MainPage& page) : page_(page) {}

    void Wire();
    void Release() { subscriptions_.clear(); }

    // As a level opens, in the page's order: the extra-bottle button back at rest and the speed
    // label; the game speed and the speed switch's lock; skip and reset; and the extra-bottle
    // button, which a tap level or a bottle-limited challenge has none of.
    void ResetForOpen();
    void ApplySpeed(int levelIndex);
    void ShowSkipAndReset(int levelIndex, bool inChallenge);
    void ShowExtraBottleFor(bool inChallenge);
    // The shown buttons of the bottom row side by side, centred, without a gap for a hidden one.
    void SpaceRow();
    // As the level ends: the dead-end pulse stops and the button is back at full size.
    void ResetForClose();
    // Every frame: the periodic refresh of the counts.
    void Tick(float dt);

    void UpdateExtraBottleBtn();
    void UpdateUndoBtn();
    // The dead-end pulse; and the button back under its animator, which ends it.
    void StartNoStepsPulse();
    void RestExtraBottleButton();

    void OnReset();
    void OnUndo();
    void OnExtraBottle();
    void OnSkipLevel();
    void OnSpeedUp();

private:
    // A pour or a bottle movement is running.
    static bool Busy();

    MainPage& page_;
    std::vector<EventConnection> subscriptions_;
};
