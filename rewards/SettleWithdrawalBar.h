#pragma once
// The settle page's withdrawal bar: how far the counted videos have come toward the current
// tier, filled over time up to its aim, with the video button that becomes the withdraw button
// (and pulses) once the tier is reached.
#include "engine/tween/Tween.h"

class SettlePage;

class SettleWithdrawalBar {
public:
    explicit SettleWithdrawalBar(SettlePage& page) : page_(page) {}

    void Wire();
    void Kill();

    // The bar starts where it stopped last time.
    void ShowOnOpen();
    // The aim from the record's videos and tier, the percentage and the button's role.
    void Refresh();
    // Every frame: moves the bar toward its aim.
    void Tick();
    void Advance();
    // A tier was just withdrawn: the bar starts again from 0 toward the next tier.
    void RestartAfterWithdrawal();
    // The page closes: the button does nothing more and the bar's run is over.
    void Detach();
    void PausePulse();

private:
    void ButtonDoes(void (SettlePage::*handler)());

    SettlePage& page_;
    engine::TweenPtr pulse_;
};
