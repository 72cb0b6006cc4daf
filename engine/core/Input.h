#pragma once
// What the player did this frame: keys pressed and pointer events in screen pixels (origin at
// the bottom left, y up). The window layer feeds it; tests feed it the same way. Events queued
// between frames (or in the input hook) become "this frame" at the first query of a later frame,
// so nothing is lost when a frame asks nothing.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Equals, Minus and Alpha0 are the main-row "=", "-" and "0" keys (the speed keys of the debug console).
enum class Key { Escape, Back = Escape, Space, Enter, Backspace, Tab, F1, F2, F3, Up, Down, Left, Right, Equals, Minus, Alpha0, Count };

enum class PointerEventType { Down, Move, Up, Wheel };

struct KeyEvent {
    Key key = Key::Escape;
    bool down = true;
};

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    Vec2 position;   // screen pixels, bottom-left origin
    float wheel = 0; // Wheel notches: positive = turned away from the player (toward the top)
};

class Input {
public:
    // Feeding (window layer and tests).
    static void QueueKeyDown(Key key);
    static void QueueKeyUp(Key key);
    static void QueuePointer(PointerEventType type, Vec2 position, float wheel = 0);
    // A whole tap: down then up at the same spot.
    static void QueueClick(Vec2 position);

    // Queries for the current frame.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static const std::vector<PointerEvent>& PointerEvents();
    static bool GetPointerDown();
    static bool GetPointerUp();
    static bool PointerHeld();
    static Vec2 PointerPosition();

    // Hears each frame's keys and pointer events as they become that frame's, whoever queued
    // them (the window, the autoplay, a replay): what a session recording keeps. Empty to stop.
    using Recorder = std::function<void(long frame, const std::vector<KeyEvent>&, const std::vector<PointerEvent>&)>;
    static void SetRecorder(Recorder recorder);

    static void ResetForTests();
};

}  // namespace engine
