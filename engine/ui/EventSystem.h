#pragma once
// Pointer routing for the UI. Each frame the event system reads the pointer events of
// engine::Input and sends them to the topmost raycast target under the pointer in drawing
// order (higher canvas sorting order first, then later in the hierarchy), skipping graphics
// under a CanvasGroup that does not block raycasts and outside their RectMask2D. A handler is
// looked for on the hit object and then up its parents; a hit with no handler swallows the
// event (a page's background shields the board below it).
//
// A click is a press and a release over the same handler without a drag in between. Moving a
// pressed pointer further than dragThreshold starts a drag on the nearest drag handler (a scroll
// view), which cancels the click.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;

struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    float scrollDelta = 0;
    GameObject* hitObject = nullptr;    // what the pointer is over
    GameObject* pointerPress = nullptr; // the object that got the press
    GameObject* pointerDrag = nullptr;  // the drag handler's object
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

class EventSystem : public Component {
public:
    float dragThreshold = 10;  // window pixels

    static EventSystem* current();
    // The event system, created (surviving scene loads) when there is none.
    static EventSystem& Ensure();

    // The topmost raycast target under a window point, or nullptr.
    static Graphic* RaycastTopmost(Vec2 screenPoint);
    // Everything under the point that takes pointers, topmost first.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);

    // Handles one pointer event now (Update feeds the frame's events through it).
    void Process(const PointerEvent& e);
    bool isPointerPressed() const { return pressed_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    PointerEventData data_;
    bool pressed_ = false;
    bool guiPress_ = false;
};

// The component on go or its nearest ancestor that handles events of kind T (enabled, on an
// active object), or nullptr.
template <typename T>
T* FindHandler(GameObject* go);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) return h;
    }
    return nullptr;
}
}  // namespace engine
