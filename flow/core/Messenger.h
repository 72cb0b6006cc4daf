/*
 * Keeps one table from event name to an Entry, which records the argument type and the listeners.
 * Messenger<T> turns a method, function or lambda into a ListenerKey and a std::function and
 * passes both to the MessengerInternal templates, which check the type before they add, remove or
 * call. Callbacks are stored type-erased, so the type in the Entry is what makes the casts back
 * correct. Listen adds a listener and returns a MessengerSubscription that later removes it by
 * name and key. Nothing here locks the table, so calls must come from one thread at a time.
 */
#pragma once
// The game's string-keyed publish/subscribe bus. Broadcasts are synchronous. Every listener of
// one event name has the same callback type; a mismatch is refused with a fixed message.
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

// With DONT_REQUIRE_LISTENER a broadcast that nobody hears passes silently; with REQUIRE_LISTENER
// it throws a BroadcastException.
enum class MessengerMode : int { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

// Who a listener is: its target object and member operation, so that a fresh callback for the
// same pair removes the one that was added.
struct ListenerKey {
    const void* target = nullptr;
    // Raw bytes of a member pointer, a function pointer or a name's hash. They start as zeros, so
    // the unused ones compare equal.
    std::array<unsigned char, 16> method{};
    bool operator==(const ListenerKey&) const = default;

    template <typename C, typename M>
    static ListenerKey Of(const C* object, M member) {
        static_assert(sizeof(M) <= 16, "member pointer too large for a listener key");
        ListenerKey k;
        k.target = object;
        std::memcpy(k.method.data(), &member, sizeof(M));
        return k;
    }
    // A free function has no object, so target stays null and the address alone identifies the
    // listener.
    template <typename F>
    static ListenerKey OfFunction(F* fn) {
        ListenerKey k;
        static_assert(sizeof(fn) <= 16);
        std::memcpy(k.method.data(), &fn, sizeof(fn));
        return k;
    }
    // A named handler of an object (for lambdas that stand for one operation).
    static ListenerKey Named(const void* object, const std::string& operation);
};

namespace MessengerInternal {

class BroadcastException : public std::runtime_error {
public:
    explicit BroadcastException(const std::string& msg) : std::runtime_error(msg) {}
};
class ListenerException : public std::runtime_error {
public:
    explicit ListenerException(const std::string& msg) : std::runtime_error(msg) {}
};

struct Listener {
    ListenerKey key;
    std::shared_ptr<void> callback;  // std::function<void()> or std::function<void(T)>
};

struct Entry {
    // The typeid of the broadcast argument, or of void for events without one; it tells what each
    // stored callback really points to.
    std::type_index type = typeid(void);
    std::string typeName;
    std::vector<Listener> listeners;  // in the order added
};

extern const MessengerMode DEFAULT_MODE;
std::map<std::string, Entry>& eventTable();

template <typename T>
struct CallbackType {
    using Fn = std::function<void(T)>;
};
// std::function<void(T)> cannot be formed by putting void in for T, so events without an argument
// need their own callback type.
template <>
struct CallbackType<void> {
    using Fn = std::function<void()>;
};

std::string TypeNameOf(std::type_index t);
template <typename T>
std::string CallbackName() {
    if constexpr (std::is_void_v<T>) return "Callback";
    else return "Callback<" + TypeNameOf(typeid(T)) + ">";
}

std::string Format(std::string text, const std::string& a0, const std::string& a1 = "", const std::string& a2 = "");

template <typename T>
void OnListenerAdding(const std::string& eventType) {
    auto& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) {
        Entry e;
        e.type = typeid(T);
        e.typeName = CallbackName<T>();
        it = table.emplace(eventType, std::move(e)).first;
    }
    // An entry that has listeners keeps its type. With a Messenger<int> listener in place, adding
    // a Messenger<bool> one under the same name throws, and the message names Callback<int> and
    // Callback<bool>.
    if (!it->second.listeners.empty() && it->second.type != std::type_index(typeid(T))) {
        throw ListenerException(Format(
            "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type {1} and listener being added has type {2}",
            eventType, it->second.typeName, CallbackName<T>()));
    }
    it->second.type = typeid(T);
    it->second.typeName = CallbackName<T>();
}

template <typename T>
void AddListener(const std::string& eventType, ListenerKey key, typename CallbackType<T>::Fn fn) {
    // Runs first because it may throw; a refused listener then leaves the list as it was.
    OnListenerAdding<T>(eventType);
    auto cb = std::make_shared<typename CallbackType<T>::Fn>(std::move(fn));
    // Keys are not compared here: the same pair added twice is stored twice, called twice per
    // broadcast and needs two removals.
    eventTable()[eventType].listeners.push_back(Listener{key, std::static_pointer_cast<void>(cb)});
}

// An unknown event name or a T other than the recorded one throws, while a key that is not in the
// list is passed over silently.
template <typename T>
void RemoveListener(const std::string& eventType, ListenerKey key) {
    auto& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end())
        throw ListenerException(Format(
            "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.", eventType));
    auto& entry = it->second;
    if (entry.listeners.empty())
        throw ListenerException(Format(
            "Attempting to remove listener with for event type {0} but current listener is null.", eventType));
    if (entry.type != std::type_index(typeid(T)))
        throw ListenerException(Format(
            "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have type {1} and listener being removed has type {2}",
            eventType, entry.typeName, CallbackName<T>()));
    for (auto l = entry.listeners.rbegin(); l != entry.listeners.rend(); ++l) {
        if (l->key == key) {
            // The search runs from the newest listener, so the later of two equal keys goes. A
            // reverse iterator's base() lies one element further on: for a match at index 1,
            // l.base() is index 2 and std::next(l).base() is index 1, the one to erase.
            entry.listeners.erase(std::next(l).base());
            break;
        }
    }
    // Dropping the emptied entry lets the name take another argument type later, and lets
    // OnBroadcasting see that nobody listens, since it only tests whether the entry exists.
    if (entry.listeners.empty()) table.erase(it);  // OnListenerRemoved
}

void OnBroadcasting(const std::string& eventType, MessengerMode mode);

// Returns a copy of the list, so handlers may add or remove listeners while Broadcast loops over
// it. The shared pointers keep the callbacks alive for that loop: one removed midway is still
// called this time, one added midway waits for the next broadcast.
template <typename T>
std::vector<std::shared_ptr<typename CallbackType<T>::Fn>> GetInvocationList(const std::string& eventType) {
    std::vector<std::shared_ptr<typename CallbackType<T>::Fn>> out;
    auto& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) return out;
    // Must come before the casts below, because a cast from a void pointer cannot notice a wrong
    // type.
    if (it->second.type != std::type_index(typeid(T)))
        throw BroadcastException(Format(
            "Broadcasting message {0} but listeners have a different signature than the broadcaster.", eventType));
    for (auto& l : it->second.listeners)
        out.push_back(std::static_pointer_cast<typename CallbackType<T>::Fn>(l.callback));
    return out;
}

// Forgets every listener (tests).
void ResetForTests();

// Removes the listener if it is still there; never throws (a subscription's destructor uses it,
// possibly after the table was reset).
void RemoveIfPresent(const std::string& eventType, const ListenerKey& key) noexcept;

}  // namespace MessengerInternal

// A listener's registration: it removes the listener when it goes out of scope, so an object that
// keeps its subscriptions as members cannot forget to unsubscribe. Move-only.
class MessengerSubscription {
public:
    MessengerSubscription() = default;
    // Adds nothing itself: the listener must already be in the table under this name and key, as
    // Listen ensures.
    MessengerSubscription(std::string eventType, ListenerKey key) : eventType_(std::move(eventType)), key_(key), live_(true) {}
    MessengerSubscription(MessengerSubscription&& other) noexcept { *this = std::move(other); }
    MessengerSubscription& operator=(MessengerSubscription&& other) noexcept {
        // Without this test, moving a subscription onto itself would unsubscribe it in Reset.
        if (this != &other) {
            // Lets go of the listener held so far; once name and key are overwritten, nothing here
            // could remove it.
            Reset();
            eventType_ = std::move(other.eventType_);
            key_ = other.key_;
            live_ = other.live_;
            // The registration has one owner; otherwise the source's destructor would remove the
            // listener now held here.
            other.live_ = false;
        }
        return *this;
    }
    MessengerSubscription(const MessengerSubscription&) = delete;
    MessengerSubscription& operator=(const MessengerSubscription&) = delete;
    ~MessengerSubscription() { Reset(); }

    // Unsubscribes now.
    void Reset() noexcept {
        if (live_) MessengerInternal::RemoveIfPresent(eventType_, key_);
        // A second Reset then does nothing, so it cannot take away a listener added later under
        // the same key.
        live_ = false;
    }
    bool active() const { return live_; }

private:
    std::string eventType_;
    ListenerKey key_;
    bool live_ = false;
};

template <typename T = void>
class Messenger {
public:
    using Callback = typename MessengerInternal::CallbackType<T>::Fn;

    template <typename C>
    static void AddListener(const std::string& eventType, C* object, void (C::*method)(T)) {
        // The lambda keeps a bare pointer, so the listener must be removed before the object dies.
        // The key comes from the same object and method, because two std::function objects cannot
        // be compared.
        MessengerInternal::AddListener<T>(eventType, ListenerKey::Of(object, method),
                                          [object, method](T v) { (object->*method)(v); });
    }
    static void AddListener(const std::string& eventType, void (*fn)(T)) {
        MessengerInternal::AddListener<T>(eventType, ListenerKey::OfFunction(fn), fn);
    }
    static void AddListener(const std::string& eventType, ListenerKey key, Callback fn) {
        MessengerInternal::AddListener<T>(eventType, key, std::move(fn));
    }
    template <typename C>
    static void RemoveListener(const std::string& eventType, C* object, void (C::*method)(T)) {
        MessengerInternal::RemoveListener<T>(eventType, ListenerKey::Of(object, method));
    }
    static void RemoveListener(const std::string& eventType, void (*fn)(T)) {
        MessengerInternal::RemoveListener<T>(eventType, ListenerKey::OfFunction(fn));
    }
    static void RemoveListener(const std::string& eventType, ListenerKey key) {
        MessengerInternal::RemoveListener<T>(eventType, key);
    }
    // Adds the listener and hands back its registration, which removes it when destroyed.
    template <typename C>
    [[nodiscard]] static MessengerSubscription Listen(const std::string& eventType, C* object, void (C::*method)(T)) {
        AddListener(eventType, object, method);
        return MessengerSubscription(eventType, ListenerKey::Of(object, method));
    }
    // A discarded result would be destroyed at the end of the statement and unsubscribe at once,
    // hence nodiscard.
    [[nodiscard]] static MessengerSubscription Listen(const std::string& eventType, ListenerKey key, Callback fn) {
        AddListener(eventType, key, std::move(fn));
        return MessengerSubscription(eventType, key);
    }
    static void Broadcast(const std::string& eventType, T arg1) {
        Broadcast(eventType, arg1, MessengerInternal::DEFAULT_MODE);
    }
    static void Broadcast(const std::string& eventType, T arg1, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        // Listeners run in the order they were added. An exception from one goes straight to the
        // broadcaster, and those after it are not called.
        for (auto& cb : MessengerInternal::GetInvocationList<T>(eventType)) (*cb)(arg1);
    }
};

// A parameter of type void cannot be declared through T, so events without an argument get this
// version. It shares the one table with the general template: a name in use with an int argument
// refuses listeners from here.
template <>
class Messenger<void> {
public:
    using Callback = std::function<void()>;

    template <typename C>
    static void AddListener(const std::string& eventType, C* object, void (C::*method)()) {
        MessengerInternal::AddListener<void>(eventType, ListenerKey::Of(object, method),
                                             [object, method]() { (object->*method)(); });
    }
    static void AddListener(const std::string& eventType, void (*fn)()) {
        MessengerInternal::AddListener<void>(eventType, ListenerKey::OfFunction(fn), fn);
    }
    static void AddListener(const std::string& eventType, ListenerKey key, Callback fn) {
        MessengerInternal::AddListener<void>(eventType, key, std::move(fn));
    }
    template <typename C>
    static void RemoveListener(const std::string& eventType, C* object, void (C::*method)()) {
        MessengerInternal::RemoveListener<void>(eventType, ListenerKey::Of(object, method));
    }
    static void RemoveListener(const std::string& eventType, void (*fn)()) {
        MessengerInternal::RemoveListener<void>(eventType, ListenerKey::OfFunction(fn));
    }
    static void RemoveListener(const std::string& eventType, ListenerKey key) {
        MessengerInternal::RemoveListener<void>(eventType, key);
    }
    template <typename C>
    [[nodiscard]] static MessengerSubscription Listen(const std::string& eventType, C* object, void (C::*method)()) {
        AddListener(eventType, object, method);
        return MessengerSubscription(eventType, ListenerKey::Of(object, method));
    }
    [[nodiscard]] static MessengerSubscription Listen(const std::string& eventType, ListenerKey key, Callback fn) {
        AddListener(eventType, key, std::move(fn));
        return MessengerSubscription(eventType, key);
    }
    static void Broadcast(const std::string& eventType) { Broadcast(eventType, MessengerInternal::DEFAULT_MODE); }
    static void Broadcast(const std::string& eventType, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        // Throws if the name's listeners expect an argument, rather than calling them without one.
        for (auto& cb : MessengerInternal::GetInvocationList<void>(eventType)) (*cb)();
    }
};
