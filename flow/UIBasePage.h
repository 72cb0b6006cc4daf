#pragma once
// Base of every page: a page is open exactly when its object is active.
#include "engine/core/Component.h"

class UIBasePage : public engine::Component {
public:
    virtual void OnOpen() {}
    virtual void OnClose() {}
};
