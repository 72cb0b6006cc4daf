#pragma once
// Stand-ins for the game controller and reward page tests: a plain page that counts its openings
// (the handlers are the shared ones of tests/support).
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIFactory.h"
#include "app/assembly/PageRegistry.h"
#include "flow/UIBasePage.h"

namespace gctest {

// A page that only counts how often it is shown and hidden (the pages of other parts).
class StandInPage : public UIBasePage {
public:
    int opens = 0, closes = 0;
    void OnOpen() override { ++opens; }
    void OnClose() override { ++closes; }
    static UIBasePage* Template(engine::GameObject* parent) {
        engine::GameObject* go = engine::ui::CreateObject("StandInPage", parent);
        return go->AddComponent<StandInPage>();
    }
};

}  // namespace gctest
