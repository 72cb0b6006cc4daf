#include "tests/support/GameHarness.h"

#include "debug/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "app/assembly/GameScenes.h"
#include "flow/UIController.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "board/BottlesManager.h"
#include "tests/support/CleanSlate.h"

namespace testsupport {

bool GameHarness::Boot(const std::string& contentFile, const GameScenes::StartOptions& start) {
    std::string error;
    if (!GameScenes::RegisterAndLoad(contentFile, error, start)) return false;
    // The loading scene holds the game scene back for a moment; give it time to come up.
    StepSeconds(5);
    return true;
}

bool GameHarness::StartPlaying() {
    if (auto* consent = UIController::GetPage<ProtocolPage>(UIPageId::Protocal); consent && UIController::IsOpened(UIPageId::Protocal)) {
        // Waits let a page come up before its button is pressed; a refused press ends the start
        // with false.
        StepSeconds(1.5);
        if (!Autoplay::PressButton(consent->btnAgree)) return false;
        StepSeconds(0.5);
    }
    auto* start = UIController::GetPage<StartPage>(UIPageId::Start);
    if (!start) return false;
    StepSeconds(1.5);
    if (!Autoplay::PressButton(start->startBtn)) return false;
    StepSeconds(1.5);  // the board slides in
    return UIController::IsOpened(UIPageId::Main);
}

void GameHarness::Step(int frames) { StepFrames(frames); }

// The qualifier is needed: a plain StepSeconds here would find this method and recurse without
// end.
void GameHarness::StepSeconds(double seconds) { testsupport::StepSeconds(seconds); }

engine::GameObject* GameHarness::Find(const std::string& name) const { return engine::GameObject::Find(name); }

bool GameHarness::Tap(const std::string& name) {
    engine::GameObject* go = Find(name);
    if (!go) return false;
    auto* button = go->GetComponent<engine::Button>();
    if (!Autoplay::PressButton(button)) return false;
    Step(1);
    return true;
}

std::string GameHarness::TextOf(const std::string& name) const {
    engine::GameObject* go = Find(name);
    if (!go) return "";
    // Searches children too, so naming a button finds the label beneath it.
    auto* text = go->GetComponentInChildren<engine::Text>();
    return text ? text->text : "";
}

void GameHarness::TouchBottle(int i, bool tap) {
    auto& bottles = BottlesManager::bottleControllers;
    // A bad index is ignored without stepping a frame, so the test sees an unchanged board.
    if (i < 0 || i >= static_cast<int>(bottles.size())) return;
    Autoplay::TouchBottle(bottles[static_cast<size_t>(i)], tap);
    Step(1);
}

}  // namespace testsupport
