// Static calls into Java through the bridge: signatures from the argument types, boolean results,
// text as real UTF-8, failures that leave the game running, references and threads cleaned up.
#include <gtest/gtest.h>

#include <thread>

#include "engine/jni/HostBridge.h"
#include "engine/jni/JavaClass.h"
#include "engine/jni/JavaVm.h"
#include "tests/android/HostStandIn.h"
#include "tests/android/JvmTest.h"

namespace androidtest {
namespace {

using engine::java::JavaArg;
using engine::java::JavaClass;
using engine::java::StringMap;

// Calls a Java class through JavaClass and compares what was passed with what the Java side
// recorded. TakeHostCalls returns the recorded calls, each with its method, its typed arguments
// and its thread, and the tests rely on one take leaving nothing behind for the next. A call that
// cannot be made returns false and writes to the log, so failures are checked through the return
// value and logLines together.
class BridgeCallsTest : public JvmTest {
protected:
    // Written with dots, as in Java source; the log texts expected in these tests use the same
    // spelling.
    JavaClass host{"com.quorlen.sdk.MainActivity"};
};

TEST_F(BridgeCallsTest, SignaturesFollowTheArgumentTypes) {
    // The text maps to Ljava/lang/String;, the int32 to I, the float to F and the bool to Z. A
    // filled map and an absent one both give Ljava/util/HashMap;, because a null argument must
    // still select the same Java method.
    const JavaArg args[] = {"a", std::int32_t{1}, 2.5f, true, StringMap{}, JavaArg::AbsentMap()};
    EXPECT_EQ(JavaClass::MethodSignature(args, 'V'),
              "(Ljava/lang/String;IFZLjava/util/HashMap;Ljava/util/HashMap;)V");
    // With no arguments the parentheses stay, empty, and the return letter follows them.
    EXPECT_EQ(JavaClass::MethodSignature({}, 'Z'), "()Z");
}

TEST_F(BridgeCallsTest, EachArgumentKindArrivesAsItsJavaType) {
    struct Case {
        const char* method;
        std::vector<JavaArg> args;
        std::vector<std::string> types;
        std::vector<std::string> values;
    };
    // Types are the class names the Java side sees, so primitives show up boxed. A map is compared
    // as JSON text with its keys in sorted order, which is why b stands before level_id although
    // it was listed second. An absent map has the type "null", as a null reference has no class to
    // report.
    const std::vector<Case> cases = {
        {"ExitGame", {}, {}, {}},
        {"UpdatePlayerData", {std::int32_t{12}, 0.3f, true}, {"java.lang.Integer", "java.lang.Float", "java.lang.Boolean"},
         {"12", "0.3", "true"}},
        {"UpdatePlayerData", {std::int32_t{-7}, -1.5f, false}, {"java.lang.Integer", "java.lang.Float", "java.lang.Boolean"},
         {"-7", "-1.5", "false"}},
        {"ShowNativeAd", {"native", std::int32_t{1}, std::int32_t{2}, std::int32_t{300}, std::int32_t{400}},
         {"java.lang.String", "java.lang.Integer", "java.lang.Integer", "java.lang.Integer", "java.lang.Integer"},
         {"native", "1", "2", "300", "400"}},
        {"TASDKTrack", {"level_start", StringMap{{"level_id", "3"}, {"b", ""}}}, {"java.lang.String", "java.util.HashMap"},
         {"level_start", R"({"b":"","level_id":"3"})"}},
        {"TASDKUserSetOnce", {JavaArg::AbsentMap()}, {"null"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(host.CallStatic(c.method, std::span<const JavaArg>(c.args)));
        auto calls = TakeHostCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        std::vector<std::string> types;
        for (const auto& a : calls[0].args) types.push_back(a.at("type").get<std::string>());
        EXPECT_EQ(types, c.types);
        // Rows without values are ExitGame, which has no arguments, and the absent map. For these
        // the comparison of types above already checks the number of arguments.
        if (!c.values.empty()) {
            EXPECT_EQ(calls[0].Values(), c.values);
        }
    }
}

TEST_F(BridgeCallsTest, BooleanResultsAreTheHostsAnswer) {
    // With no answer set, the host says false.
    EXPECT_FALSE(host.CallStaticBool("IsRewardVideoReady"));
    SetHostAnswer("IsRewardVideoReady", true);
    EXPECT_TRUE(host.CallStaticBool("IsRewardVideoReady"));
    SetHostAnswer("IsRewardVideoReady", false);
    EXPECT_FALSE(host.CallStaticBool("IsRewardVideoReady"));
    // CallStaticBool also returns false when a call fails. Three recorded calls show that the
    // false results above came from the host.
    EXPECT_EQ(MethodNames(TakeHostCalls()), (std::vector<std::string>{"IsRewardVideoReady", "IsRewardVideoReady", "IsRewardVideoReady"}));
}

TEST_F(BridgeCallsTest, TextCrossesAsRealUtf8EvenOutsideTheBasicPlane) {
    // Chinese, an emoji and a CJK extension B character (both outside the basic plane), a NUL.
    const std::vector<std::string> texts = {"观看视频次数不够", "小明😀", "𠀀x", std::string("a\0b", 3), "", "提现成功"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(host.CallStatic("ShowRewardVideo", {text}));
        // The same text goes out once as a plain argument and once as a map value, so both ways
        // into Java are covered.
        ASSERT_TRUE(host.CallStatic("TASDKTrack", {"tixian", StringMap{{"failed_reason", text}}}));
        auto calls = TakeHostCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].args[0].at("value").get<std::string>(), text);
        EXPECT_EQ(calls[1].args[1].at("value").at("failed_reason").get<std::string>(), text);
    }
}

TEST_F(BridgeCallsTest, BrokenUtf8BecomesReplacementCharacters) {
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and b is one.
    ASSERT_TRUE(host.CallStatic("ShowRewardVideo", {std::string("a\xff" "b\xe8\xa7")}));
    auto calls = TakeHostCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The two bytes cut off at the end become one replacement character together, not one each,
    // and the letters around the broken bytes survive.
    EXPECT_EQ(calls[0].args[0].at("value").get<std::string>(), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

TEST_F(BridgeCallsTest, FailedCallsAreLoggedAndTheNextCallWorks) {
    struct Case {
        const char* what;
        // Held as a function so that the call runs inside the loop, after the log has been cleared
        // for its row.
        std::function<bool()> call;
        const char* logged;
    };
    JavaClass missing("com.quorlen.sdk.NoSuchActivity");
    // Java methods are looked up by name and signature together. So a text passed to Withdraw, or
    // a boolean asked of the void HideBanner, ends in the same NoSuchMethodError as an unknown
    // name.
    const std::vector<Case> cases = {
        {"unknown method", [&] { return host.CallStatic("NoSuchMethod", {"x"}); }, "NoSuchMethodError"},
        {"wrong argument types", [&] { return host.CallStatic("Withdraw", {"2"}); }, "NoSuchMethodError"},
        {"void method asked for a boolean", [&] { return host.CallStaticBool("HideBanner"); }, "NoSuchMethodError"},
        {"unknown class", [&] { return missing.CallStatic("ExitGame"); }, "class com.quorlen.sdk.NoSuchActivity not found"},
        {"exception in the host", [&] { return host.CallStatic("Explode", {"no network"}); },
         "java.lang.IllegalStateException: no network"},
        {"no class set", [] { return JavaClass().CallStatic("ExitGame"); }, "no class set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(LoggedContaining(c.logged), 1);
        // JNI allows hardly any calls while a Java exception is pending, so this one works only if
        // the failed call cleared its exception.
        EXPECT_TRUE(host.CallStatic("HideBanner"));
        EXPECT_EQ(MethodNames(TakeHostCalls()), std::vector<std::string>{"HideBanner"});
    }
}

TEST_F(BridgeCallsTest, AClassMadeWithoutAVmIsFoundOnceThereIsOne) {
    // As a handler's Init before the VM is there (or on a desktop build): calls fail, logged,
    // until the VM comes; then the class is looked up and the call goes through.
    JavaVM* vm = engine::java::JavaVm::Get();
    // Only the bridge's pointer is taken away; the JVM keeps running, and vm holds on to it so
    // that it can be handed back below.
    engine::java::JavaVm::Set(nullptr);
    JavaClass early("com.quorlen.sdk.MainActivity");
    EXPECT_FALSE(early.CallStatic("GotoMarket"));
    EXPECT_TRUE(Logged("error JavaBridge com.quorlen.sdk.MainActivity.GotoMarket: no Java VM"));
    ASSERT_TRUE(engine::java::StartHostBridge(vm));
    // The same object as before, so a failed call must not be remembered as final: the class has
    // to be looked up again.
    EXPECT_TRUE(early.CallStatic("GotoMarket"));
    EXPECT_EQ(MethodNames(TakeHostCalls()), std::vector<std::string>{"GotoMarket"});
}

TEST_F(BridgeCallsTest, ManyCallsWithStringsAndMapsReleaseTheirReferences) {
    // Each call's strings and map are local references; kept, they would pass the checker's
    // local-reference capacity within a few dozen calls and the checker would say so.
    StringMap big;
    // 200 entries mean 400 key and value strings in each map sent.
    for (int i = 0; i < 200; ++i) big["key" + std::to_string(i)] = "值" + std::to_string(i);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(host.CallStatic("TASDKTrack", {"event" + std::to_string(i), big}));
        ASSERT_TRUE(host.CallStatic("ShowBanner", {"Level_Start", "Bottom"}));
    }
    auto calls = TakeHostCalls();
    ASSERT_EQ(calls.size(), 600u);
    // The two methods alternate, so map calls have even indices, and the last of the 300 is at 2 *
    // 299 = 598.
    EXPECT_EQ(calls[598].args[1].at("value").size(), 200u);
    EXPECT_EQ(calls[598].args[1].at("value").at("key199").get<std::string>(), "值199");
}

TEST_F(BridgeCallsTest, ACallFromAnotherThreadAttachesItAndLetsItGo) {
    const int before = HostLiveThreads();
    std::string thread;
    std::thread worker([&] {
        // A failed ASSERT here leaves only the lambda, not the test; the check of calls.size()
        // after the join then stops the test.
        ASSERT_TRUE(host.CallStatic("ShowNativeOrImageInter", {"In_Level"}));
        ASSERT_TRUE(host.CallStatic("HideLogo"));
    });
    // The join has to come before the count of live threads, because the worker is detached only
    // as it ends.
    worker.join();
    auto calls = TakeHostCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].thread, calls[1].thread);  // attached once for both calls
    EXPECT_NE(calls[0].thread, "main");
    EXPECT_EQ(HostLiveThreads(), before);  // detached when it ended
}

}  // namespace
}  // namespace androidtest
