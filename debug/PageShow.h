#pragma once
// For screenshots and support: once the first level is in play, opens one page the way a player
// does (the main page's shop or settings button, then a shop tab) and stops the autoplay beside
// it, so that the page stays on screen. The rating page, which only a won sixth level opens, is
// opened directly.
#include <string>

#include "engine/core/Component.h"

class Autoplay;

class PageShow : public engine::Component {
public:
    // "shop", "shop-bottle", "shop-cap", "settings" or "rate".
    std::string target;
    Autoplay* autoplay = nullptr;  // paused once the page is asked for

    void Update() override;

private:
    double readySince_ = 0;
    bool asked_ = false;
    bool done_ = false;
};
