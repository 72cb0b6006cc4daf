#pragma once
// Tells the page what the game shows, as window.watersort.state: the open pages in drawing order
// (the last is on top; a simulated advert's panel counts as one) with their shown buttons and
// whether a press would act on each now, the level, the bottles on the board and whether
// the board takes a touch now. The browser tests read it to know where to touch and what
// happened; a page embedding the game could use it the same way. Points are fractions of the
// canvas from its top-left corner.
#include <string>

#include "engine/core/Component.h"

namespace web {

class BrowserReport : public engine::Component {
public:
    // A report object that survives scene changes.
    static void Attach();

    void LateUpdate() override;

private:
    std::string last_;
};

}  // namespace web
