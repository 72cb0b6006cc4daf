/*
 * Turns the frame's pointer events into handler calls on UI objects. Update filters out what
 * belongs to the immediate-mode GUI and passes the rest to Process, which raycasts once per event
 * and looks for handlers from the hit object upwards. A press, its moves and its release share
 * data_ and pressed_, so events must arrive in order. One instance, held in g_current, does the
 * work, and any others stay idle.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/ImmediateGui.h"

#include "engine/core/Dispatch.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {
EventSystem* g_current = nullptr;

template <typename T, typename F>
void Send(GameObject* go, F call) {
    if (T* h = FindHandler<T>(go)) SafeInvoke("Pointer event", [&] { call(*h); });
}

// Objects may be destroyed between a press and its release; check before touching them.
bool IsAlive(const GameObject* go) {
    // The pointer may refer to freed memory, so it is only compared with the addresses of objects
    // still in loaded scenes and is never dereferenced itself.
    if (!go) return false;
    for (Scene* s : Engine::Get().loadedScenes())
        for (auto& o : s->objects())
            if (o.get() == go) return !o->isDestroyed();
    return false;
}

GameObject* HandlerObject(IPointerClickHandler* h) {
    auto* c = dynamic_cast<Component*>(h);
    return c ? c->gameObject() : nullptr;
}
}  // namespace

EventSystem* EventSystem::current() { return g_current; }

EventSystem& EventSystem::Ensure() {
    if (!g_current) {
        GameObject* go = GameObject::Create("EventSystem");
        GameObject::DontDestroyOnLoad(go);
        go->AddComponent<EventSystem>();
    }
    return *g_current;
}

void EventSystem::Awake() {
    // The first instance to wake stays current; Update returns early in later ones.
    if (!g_current) g_current = this;
}

void EventSystem::OnDestroy() {
    if (g_current == this) g_current = nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 p) {
    std::vector<UIDrawItem> list = BuildUIDrawList();
    std::vector<Graphic*> hits;
    // The list is in drawing order, so walking it backwards yields the topmost graphic first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (it->graphic->RaycastHit(p)) hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* EventSystem::RaycastTopmost(Vec2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Update() {
    if (g_current != this) return;
    // Copy: a handler may feed more input.
    std::vector<PointerEvent> events = Input::PointerEvents();
    for (const PointerEvent& e : events) {
        // A press on the immediate-mode GUI belongs to it until the pointer lifts.
        if (e.type == PointerEventType::Down && ImmediateGui::Covers(e.position)) guiPress_ = true;
        bool toGui = guiPress_ || (e.type == PointerEventType::Wheel && ImmediateGui::Covers(e.position));
        // Cleared only after toGui is worked out, so the release that ends a GUI press also goes
        // to the GUI and the UI below never sees a release without its press.
        if (e.type == PointerEventType::Up) guiPress_ = false;
        if (!toGui) Process(e);
    }
}

void EventSystem::Process(const PointerEvent& e) {
    Graphic* hit = RaycastTopmost(e.position);
    GameObject* over = hit ? hit->gameObject() : nullptr;
    data_.hitObject = over;
    switch (e.type) {
    case PointerEventType::Down: {
        pressed_ = true;
        data_.position = data_.pressPosition = e.position;
        data_.delta = {0, 0};
        data_.dragging = false;
        // Set before any handler runs. Handlers get data_ by reference, so one that clears this
        // flag during the press suppresses the click.
        data_.eligibleForClick = true;
        data_.pointerDrag = nullptr;
        Send<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
        IPointerClickHandler* click = FindHandler<IPointerClickHandler>(over);
        data_.pointerPress = click ? HandlerObject(click) : nullptr;
        // With no click handler in the chain, the nearest down handler's object is remembered
        // instead, so it can still receive the matching OnPointerUp.
        if (!data_.pointerPress) {
            IPointerDownHandler* down = FindHandler<IPointerDownHandler>(over);
            auto* c = dynamic_cast<Component*>(down);
            data_.pointerPress = c ? c->gameObject() : nullptr;
        }
        IDragHandler* drag = FindHandler<IDragHandler>(over);
        auto* dc = dynamic_cast<Component*>(drag);
        data_.pointerDrag = dc ? dc->gameObject() : nullptr;
        break;
    }
    case PointerEventType::Move: {
        if (!IsAlive(data_.pointerPress)) data_.pointerPress = nullptr;
        if (!IsAlive(data_.pointerDrag)) data_.pointerDrag = nullptr;
        Vec2 prev = data_.position;
        data_.position = e.position;
        // Measured from the previous event's position, not from the press, so handlers can add the
        // deltas up.
        data_.delta = e.position - prev;
        if (!pressed_) break;
        // Distance is taken from the press point and the limit is inclusive: with a threshold of
        // 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag.
        if (!data_.dragging && data_.pointerDrag && (e.position - data_.pressPosition).Length() >= dragThreshold) {
            data_.dragging = true;
            data_.eligibleForClick = false;
            // When another object takes over the drag, such as a scroll view around a button, the
            // pressed one gets its OnPointerUp now. Clearing pointerPress stops the release from
            // sending a second one. If both are the same object, it keeps the press until the
            // pointer lifts.
            if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
                Send<IPointerUpHandler>(data_.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
                data_.pointerPress = nullptr;
            }
            Send<IBeginDragHandler>(data_.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        }
        // Not an else branch: the move that crosses the threshold sends OnBeginDrag and then
        // OnDrag.
        if (data_.dragging && data_.pointerDrag)
            Send<IDragHandler>(data_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data_); });
        break;
    }
    case PointerEventType::Up: {
        // A release with no press recorded here is ignored, so handlers get no unmatched
        // OnPointerUp.
        if (!pressed_) break;
        pressed_ = false;
        data_.delta = e.position - data_.position;
        data_.position = e.position;
        if (!IsAlive(data_.pointerPress)) data_.pointerPress = nullptr;
        if (!IsAlive(data_.pointerDrag)) data_.pointerDrag = nullptr;
        GameObject* press = data_.pointerPress;
        if (press)
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        IPointerClickHandler* clickUnder = FindHandler<IPointerClickHandler>(over);
        // Compares handler objects, not hit graphics, so pressing a button's label and releasing
        // on its background still counts as a click.
        if (data_.eligibleForClick && press && clickUnder && HandlerObject(clickUnder) == press)
            SafeInvoke("Pointer click", [&] { clickUnder->OnPointerClick(data_); });
        if (data_.dragging && data_.pointerDrag)
            Send<IEndDragHandler>(data_.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
        data_.dragging = false;
        data_.pointerPress = nullptr;
        data_.pointerDrag = nullptr;
        break;
    }
    case PointerEventType::Wheel: {
        data_.position = e.position;
        data_.scrollDelta = e.wheel;
        // Scrolling leaves the press and drag fields alone, so the wheel can turn in the middle of
        // a drag without ending it.
        Send<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data_); });
        break;
    }
    }
}

}  // namespace engine
