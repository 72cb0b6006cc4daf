#pragma once
#include "puzzle/LevelData.h"

// Which list the level in play comes from, as the flow and its pages see it.
enum class LevelKind { Main, Challenge, NormalChallenge };

// The level in play, of whichever mode, and what the board and pages noted about it.
struct LevelSession {
    // Set when a challenge level starts and back to Main when the flow leaves the challenge
    // (its win, its exit or failure pages); a main level started in between leaves it as it is.
    LevelKind levelKind = LevelKind::Main;
    int curLevelIndex = 0;
    int curChallengeLevelIndex = 0;
    int curNormalChallengeLevelIndex = 0;
    const WaterPuzzle::LevelData* levelData = nullptr;
    bool isBottleFull = false;
    bool isColorWrong = false;
    bool bottleClicked = false;
    int retrySteps = 0;
    float retryTime = 0;
    int finishedLevels = 0;
    // Missing levels skipped in a row; bounds the skip chain on broken content.
    int missedLevels = 0;
    // The main level to play next is already the record's: a won main level advanced the
    // counters with its rewards, and a challenge level returns to the main level it left. The
    // next NextLevel starts that level instead of advancing (the saved progress never steps back).
    bool mainLevelDecided = false;
    // What the pages around a level hand one another: one page sets a flag, a later one acts on it.
    struct PageHandoff {
        // The red envelope page to the settle page.
        bool showInsertAD = true;     // the settle page may show its level-end interstitial
        bool getRedEnvelope = false;  // the settle page pays the next envelope amount it receives
        double envelopeCash = 0;      // the envelope amount last taken (no page reads it)
        int redEnvelopeInterval = 2;  // the record's interval, as the red envelope page last read it
        // The settle page and the wallet page.
        float sliderAimValue = 0;     // the settle page's progress bar target, across visits
        bool isWithdraw = false;      // a tier was just withdrawn on the wallet page
        // The challenge settlement to the challenge page and the main page.
        bool getChallengeEnvelope = false;  // the challenge page flies the settlement's envelope in
        double challengeEnvelopeCash = 0;
        bool isChallengePageOpen = false;   // the main page opens the challenge page again

        // The player took the envelope: the settle page pays it and shows no interstitial.
        void TakeEnvelope(double amount) {
            getRedEnvelope = true;
            envelopeCash = amount;
            showInsertAD = false;
        }
    } pages;
    // What the last won level paid, for the pages that show it (committed with the win).
    struct WinPaid {
        int coins = 0;          // coins of the level or the normal challenge's own reward
        double envelope = 0;    // cash paid with the win (fixed envelopes, challenge envelopes)
        bool rewardTaken = false;  // a normal challenge paid its once-only reward with this win
    } lastWin;
};
