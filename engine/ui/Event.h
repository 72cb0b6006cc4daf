#pragma once
// A listener list for UI events (a button's onClick, a slider's onValueChanged). Listeners are
// identified by a key so that removing works: a member function is keyed by its object and
// method, so AddListener(this, &Page::OnClose) is undone by RemoveListener(this,
// &Page::OnClose); a plain function gets a numeric id back, or may be keyed by an owner
// pointer. Adding the same member listener twice calls it twice, as the engines we mirror do;
// removing takes out one. Listeners may add or remove listeners while the event runs: the run
// uses the list as it was when Invoke began. A listener that throws is logged and skipped.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Dispatch.h"

namespace engine {

using ListenerId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId AddListener(Fn fn) { return Add(nullptr, {}, std::move(fn)); }
    // Keyed by owner: RemoveListener(owner) removes every listener of that owner.
    ListenerId AddListener(const void* owner, Fn fn) { return Add(owner, {}, std::move(fn)); }

    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    ListenerId AddListener(C* object, M method) {
        return Add(object, MethodKey(method), [object, method](Args... a) { (object->*method)(a...); });
    }

    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveListener(const void* owner) {
        std::erase_if(listeners_, [&](const Entry& e) { return owner && e.owner == owner; });
    }
    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    void RemoveListener(C* object, M method) {
        std::string key = MethodKey(method);
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->owner == object && it->method == key) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            // A listener removed by an earlier one in this run is not called.
            bool still = false;
            for (const Entry& l : listeners_)
                if (l.id == e.id) still = true;
            if (still) SafeInvoke("UI event listener", [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        std::string method;  // bytes of the member pointer; empty for plain functions
        Fn fn;
    };

    template <typename M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    ListenerId Add(const void* owner, std::string method, Fn fn) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, owner, std::move(method), std::move(fn)});
        return id;
    }

    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
