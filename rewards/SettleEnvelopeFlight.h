#pragma once
// The settle page's envelope flight: a taken envelope's three pictures fly from the middle of
// the board into the cash pool's badge one after the other, each out of sight until its own
// flight starts and drawn over the panel's labels, the glow behind the badge blinks,
// and the pool shown counts up to the record's a step a frame as they land (the grant credited
// the amount before the flight started).
#include <cstddef>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

class SettlePage;

class SettleEnvelopeFlight {
public:
    explicit SettleEnvelopeFlight(SettlePage& page) : page_(page) {}

    // Flies and counts amount up when an envelope was taken; otherwise only clears the overlay.
    void Start(double amount);
    // Flights stopped; nothing is left to count up. (The page stops the routines and shows the pool.)
    void Stop();
    // Every envelope out of sight (as the page opens, and when flights stop).
    void HideEnvelopes();
    // The glow back to full as the page has closed.
    void RestoreGlow();
    void Kill();

private:
    engine::Routine Fly();
    void Arrived(std::size_t k);
    engine::Routine RollCoin();

    SettlePage& page_;
    engine::TweenPtr glowFade_;
    std::vector<engine::TweenPtr> flights_;
};
