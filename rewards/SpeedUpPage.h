#pragma once
// The double-speed offer (page id SpeedUp). The main page's speed button switches the speed
// itself and nothing opens this page; it exists so that the id has its page, and it closes.
#include "rewards/ClosingPage.h"

class SpeedUpPage : public ClosingPage {
public:
    static constexpr const char* kLayout = "SpeedUpPage";
    SpeedUpPage() : ClosingPage(UIPageId::SpeedUp) {}
    static UIBasePage* Template(engine::GameObject* parent);

    float watchADTimes = 0;  // videos watched towards the speed-up (nothing counts them yet)
};
