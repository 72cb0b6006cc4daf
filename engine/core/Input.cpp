#include "engine/core/Input.h"

#include <array>
#include <cstddef>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct State {
    long frame = -1;
    std::vector<KeyEvent> pendingKeys;
    std::vector<PointerEvent> pendingPointer;
    std::array<bool, kKeys> down{}, up{}, held{};
    std::vector<PointerEvent> pointer;
    bool pointerHeld = false;
    Vec2 pointerPos;
    Input::Recorder recorder;
};

State& S() {
    static State s;
    return s;
}

// Moves what was queued into "this frame" once per frame.
State& Current() {
    State& s = S();
    long now = Time::frameCount();
    if (s.frame == now) return s;
    s.frame = now;
    s.down.fill(false);
    s.up.fill(false);
    for (const KeyEvent& e : s.pendingKeys) {
        size_t i = static_cast<size_t>(e.key);
        if (e.down) {
            if (!s.held[i]) s.down[i] = true;
            s.held[i] = true;
        } else {
            s.held[i] = false;
            s.up[i] = true;
        }
    }
    s.pointer.swap(s.pendingPointer);
    s.pendingPointer.clear();
    if (s.recorder && (!s.pendingKeys.empty() || !s.pointer.empty())) s.recorder(now, s.pendingKeys, s.pointer);
    s.pendingKeys.clear();
    for (const PointerEvent& e : s.pointer) {
        if (e.type != PointerEventType::Wheel) s.pointerPos = e.position;
        if (e.type == PointerEventType::Down) s.pointerHeld = true;
        if (e.type == PointerEventType::Up) s.pointerHeld = false;
    }
    return s;
}
}  // namespace

void Input::QueueKeyDown(Key key) {
    if (key == Key::Count) return;
    S().pendingKeys.push_back({key, true});
}
void Input::QueueKeyUp(Key key) {
    if (key == Key::Count) return;
    S().pendingKeys.push_back({key, false});
}
void Input::QueuePointer(PointerEventType type, Vec2 position, float wheel) {
    S().pendingPointer.push_back({type, position, wheel});
}
void Input::QueueClick(Vec2 position) {
    QueuePointer(PointerEventType::Down, position);
    QueuePointer(PointerEventType::Up, position);
}

bool Input::GetKeyDown(Key key) { return key != Key::Count && Current().down[static_cast<size_t>(key)]; }
// A key pressed and released between two frames ends with held false but down true; testing both
// makes such a quick tap visible for one frame.
bool Input::GetKey(Key key) { return key != Key::Count && (Current().held[static_cast<size_t>(key)] || Current().down[static_cast<size_t>(key)]); }
bool Input::GetKeyUp(Key key) { return key != Key::Count && Current().up[static_cast<size_t>(key)]; }
const std::vector<PointerEvent>& Input::PointerEvents() { return Current().pointer; }
bool Input::GetPointerDown() {
    for (auto& e : Current().pointer)
        if (e.type == PointerEventType::Down) return true;
    return false;
}
bool Input::GetPointerUp() {
    for (auto& e : Current().pointer)
        if (e.type == PointerEventType::Up) return true;
    return false;
}
bool Input::PointerHeld() { return Current().pointerHeld; }
Vec2 Input::PointerPosition() { return Current().pointerPos; }

void Input::SetRecorder(Recorder recorder) { S().recorder = std::move(recorder); }

void Input::ResetForTests() { S() = State{}; }

}  // namespace engine
