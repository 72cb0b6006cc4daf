#pragma once
// The game's publish/subscribe bus. Each event is one `Event<Payload>` constant, declared once in
// the header of the room that raises it, so listening or broadcasting with another payload type
// does not compile. Broadcasts are synchronous: every listener has run when Broadcast returns.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace event_detail {

// The listeners of one event with the payload erased; only Event<Payload> reaches a channel, so
// the payload behind the pointer is always the declared one.
class Channel {
public:
    using Call = std::function<void(const void*)>;
    std::uint64_t Connect(Call call);
    void Disconnect(std::uint64_t id) noexcept;
    bool Connected(std::uint64_t id) const;
    // Runs, in the order connected, the listeners connected when it starts that are still
    // connected when their turn comes.
    void Broadcast(const void* payload);
    std::size_t Count() const { return slots_.size(); }
    void Clear() noexcept;

private:
    struct Slot {
        std::uint64_t id;
        Call call;
        bool connected = true;
    };
    // Shared so that a broadcast in progress keeps a slot (and the callable it is running) alive
    // while a listener disconnects itself or another.
    std::vector<std::shared_ptr<Slot>> slots_;
    std::uint64_t nextId_ = 1;
};

// The channel of the event at this address. Channels are never destroyed: objects that outlive
// static destruction (pages kept across scenes) still disconnect from their destructors at exit.
Channel& ChannelOf(const void* event);

// The parameter type of a callable with one fixed signature; none for a generic lambda.
template <typename F>
struct ParamOf {};
template <typename R, typename A>
struct ParamOf<R (*)(A)> {
    using type = A;
};
template <typename R, typename C, typename A>
struct ParamOf<R (C::*)(A)> {
    using type = A;
};
template <typename R, typename C, typename A>
struct ParamOf<R (C::*)(A) const> {
    using type = A;
};
template <typename F>
struct CallableParam : ParamOf<F> {};
template <typename F>
    requires requires { &F::operator(); }
struct CallableParam<F> : ParamOf<decltype(&F::operator())> {};

template <typename F>
concept HasFixedParam = requires { typename CallableParam<std::remove_cvref_t<F>>::type; };

// A listener must take exactly the payload type (by value or reference): an int listener on a
// double event would silently truncate.
template <typename F, typename Payload>
concept ListenerOf = std::is_invocable_v<F&, const Payload&> &&
                     (!HasFixedParam<F> ||
                      std::same_as<std::remove_cvref_t<typename CallableParam<std::remove_cvref_t<F>>::type>, Payload>);

}  // namespace event_detail

// A listener's connection: it disconnects when destroyed, so an object that keeps its
// connections as members cannot forget to. Move-only.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(event_detail::Channel* channel, std::uint64_t id) : channel_(channel), id_(id) {}
    EventConnection(EventConnection&& other) noexcept
        : channel_(std::exchange(other.channel_, nullptr)), id_(other.id_) {}
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            channel_ = std::exchange(other.channel_, nullptr);
            id_ = other.id_;
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Disconnect(); }

    void Disconnect() noexcept {
        if (channel_) channel_->Disconnect(id_);
        channel_ = nullptr;
    }
    bool Connected() const { return channel_ && channel_->Connected(id_); }

private:
    event_detail::Channel* channel_ = nullptr;
    std::uint64_t id_ = 0;
};

namespace event_detail {

// What every event has whatever its payload: a name and, at its address, a channel.
class EventBase {
public:
    explicit constexpr EventBase(std::string_view name) : name_(name) {}
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    constexpr std::string_view Name() const { return name_; }
    std::size_t ListenerCount() const { return ChannelOf(this).Count(); }

protected:
    EventConnection Connect(Channel::Call call) const {
        Channel& channel = ChannelOf(this);
        return EventConnection(&channel, channel.Connect(std::move(call)));
    }
    void Send(const void* payload) const { ChannelOf(this).Broadcast(payload); }

private:
    std::string_view name_;
};

}  // namespace event_detail

// Declared as `inline constexpr Event<int> OnCoinUpdate{"OnCoinUpdate"};`: the constant's address
// is the event's identity, its name is the one the game's documents and logs use.
template <typename Payload = void>
class Event : public event_detail::EventBase {
public:
    using EventBase::EventBase;

    template <typename F>
        requires event_detail::ListenerOf<F, Payload>
    [[nodiscard]] EventConnection Listen(F listener) const {
        return Connect([fn = std::move(listener)](const void* p) mutable { fn(*static_cast<const Payload*>(p)); });
    }
    template <typename C>
    [[nodiscard]] EventConnection Listen(C* object, void (C::*method)(Payload)) const {
        return Listen([object, method](Payload p) { (object->*method)(p); });
    }

    // The exact payload type only: a broadcast of 0 on a double event must say 0.0.
    template <typename T>
        requires std::same_as<std::remove_cvref_t<T>, Payload>
    void Broadcast(T&& payload) const {
        const Payload value = std::forward<T>(payload);
        Send(&value);
    }
};

template <>
class Event<void> : public event_detail::EventBase {
public:
    using EventBase::EventBase;

    template <typename F>
        requires std::is_invocable_v<F&>
    [[nodiscard]] EventConnection Listen(F listener) const {
        return Connect([fn = std::move(listener)](const void*) mutable { fn(); });
    }
    template <typename C>
    [[nodiscard]] EventConnection Listen(C* object, void (C::*method)()) const {
        return Listen([object, method] { (object->*method)(); });
    }

    void Broadcast() const { Send(nullptr); }
};

// Disconnects every listener of every event (tests start from a clean slate).
void DisconnectAllEventsForTests();
