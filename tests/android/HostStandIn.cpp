#include "tests/android/HostStandIn.h"

#include <gtest/gtest.h>

#include "engine/jni/JavaStrings.h"
#include "engine/jni/JavaVm.h"
#include "tests/android/TestJvm.h"

namespace androidtest {
namespace {

using engine::java::NewJavaString;

// The test controls are called through raw JNI, not through the bridge under test.
struct StandIn {
    JNIEnv* env;
    jclass cls;
    StandIn() : env(TestJvm::Env()), cls(env->FindClass("com/quorlen/sdk/MainActivity")) {
        // A failed FindClass leaves a Java exception pending, and few JNI calls are allowed until
        // it is dealt with.
        if (!cls) engine::java::JavaVm::CatchException(env, "stand-in");
    }
    ~StandIn() {
        // Native code that was not called from Java has no frame that frees local references on
        // return, so they are deleted by hand.
        if (cls) env->DeleteLocalRef(cls);
    }
    jmethodID Method(const char* name, const char* signature) const {
        // An unknown name or signature gives null with NoSuchMethodError pending, so callers skip
        // the call on null but still run Check.
        return cls ? env->GetStaticMethodID(cls, name, signature) : nullptr;
    }
    void Check(const char* what) const {
        if (engine::java::JavaVm::CatchException(env, what)) ADD_FAILURE() << "stand-in " << what << " threw";
    }
};

}  // namespace

std::vector<std::string> HostCall::Values() const {
    std::vector<std::string> out;
    for (const auto& a : args) {
        const auto& v = a.at("value");
        // A JSON string is taken bare, since dump would put quotes around it; an object gives its
        // JSON text.
        out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    }
    return out;
}

std::vector<HostCall> TakeHostCalls() {
    StandIn s;
    jmethodID take = s.Method("takeCalls", "()Ljava/lang/String;");
    if (!take) {
        s.Check("takeCalls");
        return {};
    }
    auto text = static_cast<jstring>(s.env->CallStaticObjectMethod(s.cls, take));
    s.Check("takeCalls");
    std::string json = engine::java::FromJavaString(s.env, text);
    if (text) s.env->DeleteLocalRef(text);
    std::vector<HostCall> calls;
    for (const auto& c : nlohmann::json::parse(json))
        calls.push_back({c.at("method").get<std::string>(), c.at("thread").get<std::string>(), c.at("args")});
    return calls;
}

std::vector<std::string> MethodNames(const std::vector<HostCall>& calls) {
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.method);
    return names;
}

void ResetHost() {
    StandIn s;
    if (jmethodID m = s.Method("reset", "()V")) s.env->CallStaticVoidMethod(s.cls, m);
    s.Check("reset");
}

void SetHostAnswer(const std::string& probe, bool value) {
    StandIn s;
    jmethodID m = s.Method("setAnswer", "(Ljava/lang/String;Z)V");
    jstring p = NewJavaString(s.env, probe);
    // Variadic JNI calls do not check types against the signature, so the bool is passed as the
    // jboolean that Z stands for.
    if (m) s.env->CallStaticVoidMethod(s.cls, m, p, value ? JNI_TRUE : JNI_FALSE);
    s.Check("setAnswer");
    s.env->DeleteLocalRef(p);
}

void HostReplyOn(const std::string& hostMethod, const std::string& object, const std::string& callback,
                 const std::string& payload, bool fromOtherThread) {
    StandIn s;
    jmethodID m = s.Method("replyOn", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V");
    jstring a = NewJavaString(s.env, hostMethod), b = NewJavaString(s.env, object), c = NewJavaString(s.env, callback),
            d = NewJavaString(s.env, payload);
    if (m) s.env->CallStaticVoidMethod(s.cls, m, a, b, c, d, fromOtherThread ? JNI_TRUE : JNI_FALSE);
    s.Check("replyOn");
    for (jstring j : {a, b, c, d}) s.env->DeleteLocalRef(j);
}

void HostSend(const std::string& object, const std::string& method, const std::string& payload) {
    StandIn s;
    jmethodID m = s.Method("send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    jstring a = NewJavaString(s.env, object), b = NewJavaString(s.env, method), c = NewJavaString(s.env, payload);
    if (m) s.env->CallStaticVoidMethod(s.cls, m, a, b, c);
    s.Check("send");
    for (jstring j : {a, b, c}) s.env->DeleteLocalRef(j);
}

void HostSendFromThreads(const std::string& object, const std::string& method, const std::string& prefix, int threads,
                         int count) {
    StandIn s;
    jmethodID m = s.Method("sendFromThreads", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V");
    jstring a = NewJavaString(s.env, object), b = NewJavaString(s.env, method), c = NewJavaString(s.env, prefix);
    if (m) s.env->CallStaticVoidMethod(s.cls, m, a, b, c, threads, count);
    s.Check("sendFromThreads");
    for (jstring j : {a, b, c}) s.env->DeleteLocalRef(j);
}

int HostLiveThreads() {
    StandIn s;
    jmethodID m = s.Method("liveThreads", "()I");
    // -1 marks a failed lookup, so it cannot be taken for a count of threads.
    jint n = m ? s.env->CallStaticIntMethod(s.cls, m) : -1;
    s.Check("liveThreads");
    return n;
}

}  // namespace androidtest
