#pragma once
// The withdrawal rules (page id Rule): a fixed text (in its layout) and a close button.
#include "rewards/ClosingPage.h"

class RulePage : public ClosingPage {
public:
    static constexpr const char* kLayout = "RulePage";
    RulePage() : ClosingPage(UIPageId::Rule) {}
    static UIBasePage* Template(engine::GameObject* parent);
};
