/*
 * Pins down how Messenger stores listeners under an event name and calls them when a value is
 * broadcast under that name. The value type is a template argument, so Messenger<int> and
 * Messenger<double> can meet on one name, and the tests show that adding, removing and
 * broadcasting then fail with an exception. Because the calls are static, registrations are state
 * shared between tests, which is why the fixture calls CleanSlate before each one. A Listener or a
 * captured vector records what ran, and ErrorOf turns a thrown exception into text that can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/core/Messenger.h"
#include "tests/support/CleanSlate.h"

namespace {

using MessengerInternal::BroadcastException;
using MessengerInternal::ListenerException;

struct Listener {
    std::vector<std::string> calls;
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void OnOtherInt(int v) { calls.push_back("other " + std::to_string(v)); }
    void OnDouble(double v) { calls.push_back("double " + std::to_string(v)); }
    void OnNothing() { calls.push_back("none"); }
};

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
};

// Gives the text of the exception thrown by f, or "" when f returns normally. Comparing the result
// with a non-empty message therefore also fails when nothing was thrown. Only types derived from
// std::exception are caught; others pass through to the test runner.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(MessengerTest, BroadcastWithoutListenersIsSilentUnlessRequired) {
    EXPECT_NO_THROW(Messenger<int>::Broadcast("OnNobody", 1));
    EXPECT_NO_THROW(Messenger<>::Broadcast("OnNobody"));
    // The same broadcast as two lines above, now with the mode that turns a missing listener into
    // an error.
    EXPECT_THROW(Messenger<int>::Broadcast("OnNobody", 1, MessengerMode::REQUIRE_LISTENER), BroadcastException);
    EXPECT_EQ(ErrorOf([] { Messenger<>::Broadcast("OnNobody", MessengerMode::REQUIRE_LISTENER); }),
              "Broadcasting message OnNobody but no listener found.");
}

TEST_F(MessengerTest, ListenersRunInOrderAddedAndTwiceWhenAddedTwice) {
    Listener a;
    Messenger<int>::AddListener("OnCoinUpdate", &a, &Listener::OnInt);
    Messenger<int>::AddListener("OnCoinUpdate", &a, &Listener::OnOtherInt);
    Messenger<int>::AddListener("OnCoinUpdate", &a, &Listener::OnInt);
    Messenger<int>::Broadcast("OnCoinUpdate", 7);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"int 7", "other 7", "int 7"}));

    // Removing once takes out the last occurrence; one call of OnInt stays.
    a.calls.clear();
    Messenger<int>::RemoveListener("OnCoinUpdate", &a, &Listener::OnInt);
    Messenger<int>::Broadcast("OnCoinUpdate", 8);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"int 8", "other 8"}));
}

TEST_F(MessengerTest, InconsistentSignatureOnAddIsRefusedAndKeepsTheOldListener) {
    Listener a;
    Messenger<double>::AddListener("OnCashUpdate", &a, &Listener::OnDouble);
    std::string err = ErrorOf([&] { Messenger<int>::AddListener("OnCashUpdate", &a, &Listener::OnInt); });
    EXPECT_EQ(err,
              "Attempting to add listener with inconsistent signature for event type OnCashUpdate. Current listeners "
              "have type Callback<double> and listener being added has type Callback<int>");
    // The refused add must not have replaced or dropped the first listener, so a broadcast of the
    // original type still arrives. std::to_string prints six decimals, which makes 1.5 read
    // "double 1.500000".
    Messenger<double>::Broadcast("OnCashUpdate", 1.5);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"double 1.500000"}));
}

TEST_F(MessengerTest, BroadcastOfAnotherTypeFailsBeforeAnyListenerRuns) {
    Listener a;
    Messenger<int>::AddListener("OnLevelUpdate", &a, &Listener::OnInt);
    EXPECT_EQ(ErrorOf([] { Messenger<bool>::Broadcast("OnLevelUpdate", true); }),
              "Broadcasting message OnLevelUpdate but listeners have a different signature than the broadcaster.");
    // The type check comes before the first call, so a mismatch never leaves some listeners run
    // and others not.
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(MessengerTest, RemovingTheLastListenerForgetsTheName) {
    Listener a, b;
    Messenger<int>::AddListener("OnNoSteps", &a, &Listener::OnInt);
    Messenger<int>::AddListener("OnOther", &a, &Listener::OnInt);
    // A handler that was never added changes nothing and says nothing.
    EXPECT_NO_THROW(Messenger<int>::RemoveListener("OnOther", &b, &Listener::OnInt));
    Messenger<int>::Broadcast("OnOther", 3);
    EXPECT_EQ(a.calls.size(), 1u);

    Messenger<int>::RemoveListener("OnNoSteps", &a, &Listener::OnInt);
    // Once its only listener is gone the name counts as unknown: a required broadcast throws, and
    // a second removal throws too, unlike the silent removal above where the name still had a
    // listener.
    EXPECT_THROW(Messenger<int>::Broadcast("OnNoSteps", 1, MessengerMode::REQUIRE_LISTENER), BroadcastException);
    EXPECT_EQ(ErrorOf([&] { Messenger<int>::RemoveListener("OnNoSteps", &a, &Listener::OnInt); }),
              "Attempting to remove listener for type OnNoSteps but Messenger doesn't know about this event type.");
}

TEST_F(MessengerTest, RemoveWithAnotherSignatureIsRefused) {
    Listener a;
    Messenger<int>::AddListener("OnX", &a, &Listener::OnInt);
    EXPECT_EQ(ErrorOf([&] { Messenger<double>::RemoveListener("OnX", &a, &Listener::OnDouble); }),
              "Attempting to remove listener with inconsistent signature for event type OnX. Current listeners have "
              "type Callback<int> and listener being removed has type Callback<double>");
}

TEST_F(MessengerTest, ListenersChangedDuringABroadcastDoNotChangeThatBroadcast) {
    Listener a;
    std::vector<std::string> order;
    // Lambdas cannot be compared with each other, so a named key identifies each one and lets it
    // be removed later.
    auto key1 = ListenerKey::Named(&a, "first");
    auto key2 = ListenerKey::Named(&a, "second");
    Messenger<>::AddListener("OnWalletUpdate", key1, [&] {
        order.push_back("first");
        // Both changes happen while the broadcast is running. "second" still runs although it was
        // just removed, and "third" does not run although it was just added, so the broadcast
        // works on the listeners as they stood when it began.
        Messenger<>::RemoveListener("OnWalletUpdate", key2);
        Messenger<>::AddListener("OnWalletUpdate", ListenerKey::Named(&a, "third"), [&] { order.push_back("third"); });
    });
    Messenger<>::AddListener("OnWalletUpdate", key2, [&] { order.push_back("second"); });
    Messenger<>::Broadcast("OnWalletUpdate");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessengerTest, AFailingListenerStopsTheBroadcast) {
    std::vector<int> seen;
    Messenger<int>::AddListener("OnBoom", ListenerKey::Named(nullptr, "a"), [&](int v) { seen.push_back(v); });
    Messenger<int>::AddListener("OnBoom", ListenerKey::Named(nullptr, "b"), [](int) { throw std::runtime_error("boom"); });
    Messenger<int>::AddListener("OnBoom", ListenerKey::Named(nullptr, "c"), [&](int v) { seen.push_back(v * 10); });
    EXPECT_THROW(Messenger<int>::Broadcast("OnBoom", 2), std::runtime_error);
    // Only the first listener ran with 2. Had the broadcast gone on past the exception, the third
    // would have appended 20.
    EXPECT_EQ(seen, std::vector<int>{2});
}

}  // namespace
