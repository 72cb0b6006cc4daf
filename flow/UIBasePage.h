#pragma once
// Base of every page: a page is open exactly when its object is active.
#include "engine/core/Component.h"

class UIBasePage : public engine::Component {
public:
    // The page manager forgets a page when it goes, so a destroyed page is never opened.
    ~UIBasePage() override;

    virtual void OnOpen() {}
    virtual void OnClose() {}
};
