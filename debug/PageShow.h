#pragma once
// --show PAGE, for screenshots and support: plays past the consent and start pages (or lets the
// autoplay do it), and once the first level is in play and at rest opens one page over it. The
// shop (and a tab of it) and the settings open the way a player opens them, through the main
// page's buttons; any other page (a page id name such as Wallet or Record) directly. With an
// autoplay, the autoplay is paused there so that the page stays on screen.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "flow/UIPageId.h"

class Autoplay;

class PageShow : public engine::Component {
public:
    // "shop", "shop-bottle", "shop-cap", "settings", "rate", or a page id name.
    std::string target;
    Autoplay* autoplay = nullptr;  // paused once the level is in play

    // Whether `target` names something this component can open.
    static bool Known(const std::string& target);

    void Update() override;

private:
    void PassFirstPages(double now);
    void Ask();

    double waitUntil_ = 0;
    double readySince_ = 0;
    bool asked_ = false;
    bool done_ = false;
};
