#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/core/Event.h"
#include "record/RecordEvents.h"
#include "tests/support/CleanSlate.h"

namespace {

constexpr Event<int> OnCount{"OnCount"};
constexpr Event<double> OnAmount{"OnAmount"};
constexpr Event<> OnPing{"OnPing"};

struct Listener {
    std::vector<std::string> calls;
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void OnOtherInt(int v) { calls.push_back("other " + std::to_string(v)); }
    void OnDouble(double v) { calls.push_back("double " + std::to_string(v)); }
    void OnNothing() { calls.push_back("none"); }
};

// A wrong payload type is refused by the compiler, for broadcasts and for every kind of listener.
template <typename E, typename T>
concept CanBroadcast = requires(const E& e, T v) { e.Broadcast(v); };
template <typename E, typename F>
concept CanListen = requires(const E& e, F f) { e.Listen(f); };
template <typename E, typename C, typename M>
concept CanListenWith = requires(const E& e, C* c, M m) { e.Listen(c, m); };

static_assert(CanBroadcast<Event<int>, int>);
static_assert(!CanBroadcast<Event<int>, double>);
static_assert(!CanBroadcast<Event<double>, int>);
static_assert(!CanBroadcast<Event<bool>, int>);
static_assert(!CanBroadcast<Event<>, int>);
static_assert(CanListen<Event<int>, std::function<void(int)>>);
static_assert(CanListen<Event<int>, void (*)(const int&)>);
static_assert(!CanListen<Event<int>, std::function<void(double)>>);
static_assert(!CanListen<Event<double>, void (*)(int)>);
static_assert(!CanListen<Event<int>, std::function<void()>>);
static_assert(!CanListen<Event<>, std::function<void(int)>>);
static_assert(CanListenWith<Event<int>, Listener, decltype(&Listener::OnInt)>);
static_assert(!CanListenWith<Event<int>, Listener, decltype(&Listener::OnDouble)>);
static_assert(!CanListenWith<Event<>, Listener, decltype(&Listener::OnInt)>);
static_assert(CanListenWith<Event<>, Listener, decltype(&Listener::OnNothing)>);

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
};

TEST_F(EventTest, ABroadcastNobodyListensToDoesNothing) {
    EXPECT_NO_THROW(OnCount.Broadcast(1));
    EXPECT_NO_THROW(OnPing.Broadcast());
    EXPECT_EQ(OnCount.ListenerCount(), 0u);
}

TEST_F(EventTest, ListenersRunInTheOrderConnectedAndOncePerConnection) {
    Listener a;
    auto first = OnCount.Listen(&a, &Listener::OnInt);
    auto second = OnCount.Listen(&a, &Listener::OnOtherInt);
    auto third = OnCount.Listen(&a, &Listener::OnInt);
    OnCount.Broadcast(7);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"int 7", "other 7", "int 7"}));

    // Only the connection that is dropped goes; the same handler's other connection stays.
    a.calls.clear();
    first.Disconnect();
    OnCount.Broadcast(8);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"other 8", "int 8"}));
}

TEST_F(EventTest, EventsWithTheSamePayloadTypeKeepTheirOwnListeners) {
    Listener a, b;
    auto count = OnCount.Listen(&a, &Listener::OnInt);
    auto level = Events::OnLevelUpdate.Listen(&b, &Listener::OnInt);
    auto amount = OnAmount.Listen(&a, &Listener::OnDouble);
    auto ping = OnPing.Listen(&b, &Listener::OnNothing);
    OnCount.Broadcast(3);
    OnPing.Broadcast();
    EXPECT_EQ(a.calls, (std::vector<std::string>{"int 3"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"none"}));
    EXPECT_EQ(Events::OnLevelUpdate.Name(), "OnLevelUpdate");
}

TEST_F(EventTest, AConnectionDisconnectsWhenDestroyedOrReplacedAndMovesWithItsOwner) {
    int calls = 0;
    {
        auto scoped = OnPing.Listen([&] { ++calls; });
        EXPECT_TRUE(scoped.Connected());
        OnPing.Broadcast();
    }
    OnPing.Broadcast();
    EXPECT_EQ(calls, 1);

    EventConnection held = OnPing.Listen([&] { calls += 10; });
    EventConnection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    EXPECT_TRUE(moved.Connected());
    held = EventConnection();  // the moved-from one disconnects nothing
    OnPing.Broadcast();
    EXPECT_EQ(calls, 11);

    moved = OnPing.Listen([&] { calls += 100; });  // the old listener goes
    OnPing.Broadcast();
    EXPECT_EQ(calls, 111);
    EXPECT_EQ(OnPing.ListenerCount(), 1u);
}

// What a listener does to the others during one broadcast, and what that broadcast then calls.
struct ChangeDuringBroadcastCase {
    const char* name;
    // Run by the first listener; `later` is the second listener's connection, `added` takes a new one.
    std::function<void(EventConnection& later, EventConnection& added, std::vector<std::string>& order)> change;
    std::vector<std::string> thisBroadcast;
    std::vector<std::string> nextBroadcast;
};

TEST_F(EventTest, ChangesDuringABroadcastTable) {
    const ChangeDuringBroadcastCase cases[] = {
        {"nothing", [](EventConnection&, EventConnection&, std::vector<std::string>&) {},
         {"first", "second"}, {"first", "second"}},
        {"a later listener removed is not called",
         [](EventConnection& later, EventConnection&, std::vector<std::string>&) { later.Disconnect(); },
         {"first"}, {"first"}},
        {"a listener added waits for the next broadcast",
         [](EventConnection&, EventConnection& added, std::vector<std::string>& order) {
             if (!added.Connected()) added = OnPing.Listen([&order] { order.push_back("added"); });
         },
         {"first", "second"}, {"first", "second", "added"}},
        {"a later listener replaced by a new one",
         [](EventConnection& later, EventConnection&, std::vector<std::string>& order) {
             later = OnPing.Listen([&order] { order.push_back("replacement"); });
         },
         {"first"}, {"first", "replacement"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> order;
        EventConnection later, added;
        bool changed = false;
        auto first = OnPing.Listen([&] {
            order.push_back("first");
            if (!changed) c.change(later, added, order);
            changed = true;
        });
        later = OnPing.Listen([&] { order.push_back("second"); });
        OnPing.Broadcast();
        EXPECT_EQ(order, c.thisBroadcast);
        order.clear();
        OnPing.Broadcast();
        EXPECT_EQ(order, c.nextBroadcast);
    }
}

TEST_F(EventTest, AListenerMayDropItselfOrBroadcastAgain) {
    std::vector<int> seen;
    EventConnection self;
    self = OnCount.Listen([&](int v) {
        seen.push_back(v);
        self.Disconnect();  // its own callable stays alive until it returns
        if (v == 1) OnCount.Broadcast(2);
    });
    auto other = OnCount.Listen([&](int v) { seen.push_back(v * 10); });
    OnCount.Broadcast(1);
    // The nested broadcast no longer reaches the first listener; the outer one still reaches the second.
    EXPECT_EQ(seen, (std::vector<int>{1, 20, 10}));
    EXPECT_FALSE(self.Connected());
}

TEST_F(EventTest, AFailingListenerStopsTheBroadcast) {
    std::vector<int> seen;
    auto a = OnCount.Listen([&](int v) { seen.push_back(v); });
    auto b = OnCount.Listen([](int) { throw std::runtime_error("boom"); });
    auto c = OnCount.Listen([&](int v) { seen.push_back(v * 10); });
    EXPECT_THROW(OnCount.Broadcast(2), std::runtime_error);
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(EventTest, ACleanSlateDisconnectsEveryoneAndLeavesOldConnectionsHarmless) {
    int calls = 0;
    auto kept = std::make_unique<EventConnection>(OnPing.Listen([&] { ++calls; }));
    testsupport::CleanSlate();
    EXPECT_FALSE(kept->Connected());
    OnPing.Broadcast();
    EXPECT_EQ(calls, 0);
    auto fresh = OnPing.Listen([&] { calls += 10; });
    kept.reset();  // must not take the new listener with it
    OnPing.Broadcast();
    EXPECT_EQ(calls, 10);
}

}  // namespace
