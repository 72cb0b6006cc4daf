// Messages from the host: queued from any Java thread, delivered on the main thread between
// frames to the named object's method; unknown names logged and dropped.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "engine/jni/HostMessages.h"
#include "tests/android/HostStandIn.h"
#include "tests/android/JvmTest.h"
#include "tests/support/CleanSlate.h"

namespace androidtest {
namespace {

using engine::java::HostMessages;

// Sends messages from Java and checks when, where and in what order they come out. HostSend only
// queues; StepFrames on the test's own thread, which acts as the main thread, runs the registered
// callbacks. Listen registers a recorder under an object and method name, and what it is given
// collects in received.
class HostMessagesTest : public JvmTest {
protected:
    struct Received {
        std::string method, message;
        // Taken inside the callback, so it is the thread that delivered the message, not the one
        // that sent it.
        std::thread::id thread;
    };
    // Has no lock: the callbacks that fill it are expected on the same thread as the tests that
    // read it.
    std::vector<Received> received;

    void Listen(const std::string& object, const std::string& method) {
        // method is captured by value because the parameter is only a reference and the callback
        // runs after Listen has returned. this is a bare pointer, so the fixture must outlive any
        // delivery.
        HostMessages::Register(object, method, [this, method](const std::string& message) {
            received.push_back({method, message, std::this_thread::get_id()});
        });
    }
};

TEST_F(HostMessagesTest, AMessageWaitsForTheNextFrameAndRunsOnTheMainThread) {
    Listen("AndroidHandler", "OnUpdatePId");
    HostSend("AndroidHandler", "OnUpdatePId", "pid-1");
    EXPECT_TRUE(received.empty());  // not inside the host's call
    testsupport::StepFrames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, "pid-1");
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
    testsupport::StepFrames(2);
    EXPECT_EQ(received.size(), 1u);  // delivered once
}

TEST_F(HostMessagesTest, TextFromJavaArrivesAsRealUtf8) {
    Listen("AndroidHandler", "OnUpdateWeChatName");
    const std::vector<std::string> texts = {"小明😀", "𠀀", std::string("a\0b", 3), "", "plain"};
    for (const auto& text : texts) HostSend("AndroidHandler", "OnUpdateWeChatName", text);
    // One frame delivers everything queued so far, in the order it was sent, not one message per
    // frame.
    testsupport::StepFrames(1);
    ASSERT_EQ(received.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(received[i].message, texts[i]);
}

TEST_F(HostMessagesTest, UnknownObjectsAndMethodsAreLoggedAndDropped) {
    Listen("AdsVivoHandler", "OnInterstitialOpen");
    // The two bad names go ahead of the good one, to show that a dropped message does not hold up
    // those behind it.
    HostSend("NoSuchObject", "OnInterstitialOpen", "");
    HostSend("AdsVivoHandler", "OnNoSuchCallback", "");
    HostSend("AdsVivoHandler", "OnInterstitialOpen", "after");
    testsupport::StepFrames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, "after");
    EXPECT_TRUE(Logged("warning HostMessages: no object named NoSuchObject for OnInterstitialOpen; message dropped"));
    EXPECT_TRUE(Logged("warning HostMessages: AdsVivoHandler has no method OnNoSuchCallback; message dropped"));
}

TEST_F(HostMessagesTest, AnUnregisteredObjectGetsNothing) {
    Listen("AndroidHandler", "OnUpdatePId");
    HostSend("AndroidHandler", "OnUpdatePId", "sent while registered");
    // The message is already queued at this point. The name is looked up at delivery, so
    // unregistering also stops messages sent earlier.
    HostMessages::Unregister("AndroidHandler");
    testsupport::StepFrames(1);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(LoggedContaining("no object named AndroidHandler"), 1);
}

TEST_F(HostMessagesTest, MessagesFromManyJavaThreadsAllArriveInTheirThreadsOrder) {
    Listen("AndroidHandler", "OnUpdatePlayerId");
    constexpr int kThreads = 6, kEach = 400;
    // Sent while the main thread keeps stepping frames, as a phone does.
    std::atomic<bool> done{false};
    // Sending runs on its own thread so that this one is free to step frames; done is set only
    // after the sending call has returned.
    std::thread host([&] {
        HostSendFromThreads("AndroidHandler", "OnUpdatePlayerId", "m", kThreads, kEach);
        done = true;
    });
    while (!done) testsupport::StepFrames(1);
    host.join();
    // Messages may have been queued after the loop's last delivery and before done was seen, so
    // one more frame picks them up.
    testsupport::StepFrames(1);
    ASSERT_EQ(received.size(), static_cast<size_t>(kThreads * kEach));
    // The index expected next from each sending thread; a thread not seen before starts at 0.
    std::map<int, int> next;
    for (const auto& r : received) {
        int thread = 0, index = 0;
        ASSERT_EQ(std::sscanf(r.message.c_str(), "m:%d:%d", &thread, &index), 2) << r.message;
        // Only the order within one thread is fixed: m:2:0, m:5:0, m:2:1 passes, while m:2:1
        // before m:2:0 fails. Together with the total of 6 * 400 = 2400 this also rules out lost
        // and repeated messages.
        EXPECT_EQ(index, next[thread]++) << "thread " << thread;
        EXPECT_EQ(r.thread, std::this_thread::get_id());
    }
}

}  // namespace
}  // namespace androidtest
