#pragma once
// Plays the game as a player would, for CI, soak tests and benchmarks: a solver picks the moves
// and touches the bottles through the touch handler, and on the pages that follow it presses the
// buttons a player presses, each once the page lets a player press it.
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "flow/UIPageId.h"
#include "puzzle/solver/Solver.h"

namespace engine {
class Button;
}
class BottleController;
class EconomyPlayer;

class Autoplay : public engine::Component {
public:
    int levelsWanted = 1;
    // Also plays the day's challenge after each main level when one is available, and every
    // normal challenge as it unlocks (AutoplayChallenges.cpp).
    bool playChallenges = false;
    // Called with one line per finished level and the closing line.
    std::function<void(const std::string&)> report;
    // Also plays as a spending player (--economy); it is asked first on every free frame.
    EconomyPlayer* economy = nullptr;

    enum class Outcome { Running, Won, Stuck };
    Outcome outcome() const { return outcome_; }
    int levelsWon() const { return won_; }
    const std::string& stuckReason() const { return stuckReason_; }

    void Update() override;

    // A click at the middle of a button's rectangle, queued as pointer input; false when the
    // button is hidden or not interactable.
    static bool PressButton(engine::Button* button);
    // A click on a bottle (or its tap) at its place on the screen.
    static void TouchBottle(BottleController* bottle, bool tap);

private:
    bool PlayBoard();
    bool HandleAdverts();
    bool HandlePages();
    bool HandleEconomy();
    void NoteLevelStart();
    void Stuck(const std::string& why);

    // The challenge modes (AutoplayChallenges.cpp) ------------------------------------------------
    // Presses on through the challenge pages; closes a normal challenge's preview when challenges
    // are not played. True when it acted.
    bool HandleChallengePages(double now);
    // On a main level at rest: opens the board of the day's challenge when one is waiting.
    bool StartDailyChallenge(double now);
    // Counts the challenges won, from the pages their wins open.
    void NoteChallengeWins();
    std::string ChallengeSummary() const;
    static bool InChallengeLevel();
    int challengesWon_ = 0, normalChallengesWon_ = 0;
    bool challengeSettleSeen_ = false, normalResultSeen_ = false;
    // The main level (its count) for which the day's challenge was last tried.
    int dailyTriedAt_ = -1;
    bool dailyStarted_ = false;  // the board's start was pressed for that level

    Outcome outcome_ = Outcome::Running;
    int won_ = 0;
    int movesThisLevel_ = 0;
    long framesThisLevel_ = 0;
    const void* levelInPlay_ = nullptr;
    int levelIndexInPlay_ = -1;
    double lastProgress_ = 0;
    double waitUntil_ = 0;
    double advertSeenAt_ = 0;
    // When each open page was first seen open (real time).
    std::map<UIPageId, double> openedAt_;
    std::string stuckReason_;
    // The next move: being searched on a worker, or found and not yet played.
    std::future<std::optional<WaterPuzzle::Solver::Move>> solving_;
    std::optional<WaterPuzzle::Solver::Move> plan_;
};
