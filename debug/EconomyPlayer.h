#pragma once
// Autoplay's spending player (--economy): on top of playing the levels, it watches the settle
// page's video whenever it is offered, withdraws each tier as soon as it is complete, and buys
// the first shop item it can afford whenever it can. Autoplay asks it first on every frame that
// no advert covers the screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "shop/ItemType.h"

class EconomyPlayer : public engine::Component {
public:
    enum class Step {
        None,     // nothing for the spending player now; Autoplay goes on as usual
        Pressed,  // a button was pressed
        Busy,     // waiting for something it started; Autoplay presses nothing else
    };
    Step Act();

    int itemsBought() const { return itemsBought_; }
    int tiersWithdrawn() const { return tiersWithdrawn_; }
    double cashWithdrawn() const { return cashWithdrawn_; }
    // "autoplay: withdrew K tiers, X.XX RMB" and "autoplay: bought B shop items".
    std::vector<std::string> SummaryLines() const;

private:
    struct Item {
        ItemType kind;
        int index;
        std::string name;
    };
    Step OnSettlePage();
    Step Shopping();
    // In the wallet: withdraws the first complete tier, then leaves.
    Step Withdrawing();
    void NoteWithdrawals();
    // The first item on sale for coins that the shop would sell now, in tab and tile order.
    bool FirstAffordable(Item& out) const;
    void NotePurchase();

    bool videoAsked_ = false;  // the settle page's video was asked for on this visit
    std::vector<bool> withdrawnSeen_;  // the record's withdrawn tiers as last seen
    bool withdrawSeenInit_ = false;
    double walletSeenAt_ = 0;       // real time the wallet was first seen open, 0 while closed
    bool walletAsked_ = false;      // the settle page's withdraw button was pressed on this visit
    std::vector<const void*> rowsPressed_;  // asked once each per visit: a refusal is not retried
    bool hasPending_ = false;  // a tile was pressed; is its item owned yet?
    Item pending_{};
    int itemsBought_ = 0;
    int tiersWithdrawn_ = 0;
    double cashWithdrawn_ = 0;
};
