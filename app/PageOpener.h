#pragma once
// --open-page NAME: plays past the consent and start pages as a player would, then opens the
// named page over the level once, so that a page can be looked at (and screenshot) in the
// running game without a script of taps.
#include "engine/core/Component.h"
#include "flow/UIPageId.h"

class PageOpener : public engine::Component {
public:
    UIPageId page = UIPageId::Main;

    void Update() override;

private:
    double waitUntil_ = 0;
    bool opened_ = false;
};
