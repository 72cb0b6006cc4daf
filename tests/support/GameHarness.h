#pragma once
// Boots the whole game in-process, as the executable does, on the temporary data folder of
// CleanSlate, with fixed-step time; a test taps objects by name, reads texts and steps frames.
#include <string>

namespace engine {
class GameObject;
}

namespace testsupport {

class GameHarness {
public:
    // Loads the scenes from the content file (the game's own content when empty) and steps until
    // the game scene is up. False when the content is refused.
    bool Boot(const std::string& contentFile = "");
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Agrees to the terms (on a first run) and presses Play, as a new player does, then waits
    // for the board; false when a page on the way is missing or the main page did not open.
    bool StartPlaying();
    // The first active object of that name.
    engine::GameObject* Find(const std::string& name) const;
    // Clicks the button on the named object through the pointer path, then steps one frame;
    // false when there is no such active, interactable button.
    bool Tap(const std::string& name);
    // The text shown by the named object's Text component ("" when none).
    std::string TextOf(const std::string& name) const;
    // Touches bottle i of the board (its tap when tap is true) through the touch handler.
    void TouchBottle(int i, bool tap = false);
};

}  // namespace testsupport
