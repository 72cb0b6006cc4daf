/*
 * Calls static Java methods by name through JNI. The public call forms all end in Invoke, which
 * gets the thread's environment, resolves the class, builds the signature from the arguments,
 * turns them into jvalues and makes the call inside a local reference frame. Copies of a JavaClass
 * share one State, whose mutex guards the cached class reference. A Java exception raised on the
 * way is logged and cleared before Invoke returns, so the caller sees only false.
 */
#include "engine/jni/JavaClass.h"

#include <jni.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/jni/JavaStrings.h"
#include "engine/jni/JavaVm.h"

namespace engine::java {

struct JavaClass::State {
    std::string name;
    std::mutex mutex;
    // A global reference, because a local one is valid only on the thread and in the native frame
    // that made it.
    jclass global = nullptr;

    ~State() {
        // Only while the VM lives: at process exit it may be gone already.
        if (!global || !JavaVm::Get()) return;
        // Env may attach the thread for this, as the last copy can be dropped on a thread that
        // never used Java.
        if (JNIEnv* env = JavaVm::Env()) env->DeleteGlobalRef(global);
    }

    // Returns the shared global reference, which callers must not delete. The lock is held through
    // the lookup so that two threads cannot each create a reference and leak one. A failed lookup
    // stores nothing, so the next call tries again.
    jclass Resolve(JNIEnv* env) {
        std::lock_guard<std::mutex> lock(mutex);
        if (global) return global;
        jclass local = JavaVm::FindClass(env, name);
        if (!local) return nullptr;
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }
};

namespace {

// A new java.util.HashMap holding the entries, or null with an exception pending. Each entry's
// references are released as it goes, so a large map stays within the call's local frame.
jobject NewHashMap(JNIEnv* env, const StringMap& entries) {
    // A system class, so plain FindClass finds it on natively attached threads too.
    jclass hashMap = env->FindClass("java/util/HashMap");
    if (!hashMap) return nullptr;
    jmethodID init = env->GetMethodID(hashMap, "<init>", "(I)V");
    // Skipped when the constructor was not found: an exception is then pending, and a further
    // lookup is not allowed.
    jmethodID put = init ? env->GetMethodID(hashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;") : nullptr;
    if (!put) {
        env->DeleteLocalRef(hashMap);
        return nullptr;
    }
    // Room for every entry without a rehash.
    const auto capacity = static_cast<jint>(std::min<size_t>(entries.size() * 4 / 3 + 1, 1 << 30));
    // Twelve entries ask for 12 * 4 / 3 + 1 = 17, and HashMap's default load factor of 0.75 lets
    // 17 slots hold 12 entries.
    jobject map = env->NewObject(hashMap, init, capacity);
    env->DeleteLocalRef(hashMap);
    if (!map) return nullptr;
    for (const auto& [key, value] : entries) {
        jstring k = NewJavaString(env, key);
        jstring v = k ? NewJavaString(env, value) : nullptr;
        // put returns the value it replaced, null for a new key; that too is a local reference to
        // release.
        jobject previous = v ? env->CallObjectMethod(map, put, k, v) : nullptr;
        // Only checked, not cleared: the exception stays pending for Invoke to log.
        const bool failed = env->ExceptionCheck();
        if (previous) env->DeleteLocalRef(previous);
        if (v) env->DeleteLocalRef(v);
        if (k) env->DeleteLocalRef(k);
        if (failed || !k || !v) {
            env->DeleteLocalRef(map);
            return nullptr;
        }
    }
    return map;
}

// The jvalue of one argument; false with an exception pending when a string or map could not
// be made.
bool ToJValue(JNIEnv* env, const JavaArg& arg, jvalue& out) {
    // The jvalue member set here must agree with the letter Signature gives for the same kind,
    // since JNI reads the union by the method's signature. A null object means failure for String
    // and Map, but is the intended value for AbsentMap.
    switch (arg.kind()) {
        case JavaArg::Kind::Int: out.i = arg.AsInt(); return true;
        case JavaArg::Kind::Float: out.f = arg.AsFloat(); return true;
        case JavaArg::Kind::Bool: out.z = arg.AsBool() ? JNI_TRUE : JNI_FALSE; return true;
        case JavaArg::Kind::String: out.l = NewJavaString(env, arg.AsString()); return out.l != nullptr;
        case JavaArg::Kind::Map: out.l = NewHashMap(env, arg.AsMap()); return out.l != nullptr;
        case JavaArg::Kind::AbsentMap: out.l = nullptr; return true;
    }
    return false;
}

}  // namespace

// Kind must list its values in the order of the variant's alternatives: a string is alternative 3,
// and so is Kind::String.
JavaArg::Kind JavaArg::kind() const { return static_cast<Kind>(value_.index()); }

// An absent map has the same type as a present one, so both reach the same Java method.
const char* JavaArg::Signature() const {
    switch (kind()) {
        case Kind::Int: return "I";
        case Kind::Float: return "F";
        case Kind::Bool: return "Z";
        case Kind::String: return "Ljava/lang/String;";
        case Kind::Map:
        case Kind::AbsentMap: return "Ljava/util/HashMap;";
    }
    return "";
}

// The early lookup is only an attempt and its result is ignored. Without a VM or the class, the
// object still keeps its name, and Invoke resolves it later.
JavaClass::JavaClass(std::string name) : state_(std::make_shared<State>()) {
    state_->name = std::move(name);
    if (JNIEnv* env = JavaVm::Env()) state_->Resolve(env);
}

const std::string& JavaClass::name() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

// The result is a single letter, so only void and primitive results can be expressed; no arguments
// and 'Z' give "()Z".
std::string JavaClass::MethodSignature(std::span<const JavaArg> args, char result) {
    std::string signature = "(";
    for (const JavaArg& arg : args) signature += arg.Signature();
    signature += ')';
    signature += result;
    return signature;
}

bool JavaClass::CallStatic(const char* method, std::initializer_list<JavaArg> args) const {
    // The list's array lives until the call returns, so the span may point into it.
    return Invoke(method, std::span<const JavaArg>(args.begin(), args.size()), 'V', nullptr);
}
bool JavaClass::CallStatic(const char* method, std::span<const JavaArg> args) const {
    return Invoke(method, args, 'V', nullptr);
}
bool JavaClass::CallStaticBool(const char* method, std::initializer_list<JavaArg> args) const {
    return CallStaticBool(method, std::span<const JavaArg>(args.begin(), args.size()));
}
bool JavaClass::CallStaticBool(const char* method, std::span<const JavaArg> args) const {
    bool result = false;
    return Invoke(method, args, 'Z', &result) && result;
}

// True only when the Java method ran and returned normally; booleanResult is written in that case
// alone. Any result letter but 'Z' is called as void.
bool JavaClass::Invoke(const char* method, std::span<const JavaArg> args, char result, bool* booleanResult) const {
    const std::string where = "JavaBridge " + name() + "." + method;
    if (!state_) {
        Log::Error(where + ": no class set");
        return false;
    }
    JNIEnv* env = JavaVm::Env();
    if (!env) {
        Log::Error(where + ": no Java VM");
        return false;
    }
    jclass cls = state_->Resolve(env);
    // FindClass has already logged a class that was not found.
    if (!cls) return false;

    // Every local reference the call makes goes when its frame is popped.
    if (env->PushLocalFrame(static_cast<jint>(2 * args.size() + 8)) != 0) {
        // A failed push leaves an exception pending and no frame, so this path must not reach
        // PopLocalFrame.
        JavaVm::CatchException(env, where);
        return false;
    }
    // No return between here and PopLocalFrame, or the frame would stay pushed.
    bool ok = false;
    const std::string signature = MethodSignature(args, result);
    jmethodID id = env->GetStaticMethodID(cls, method, signature.c_str());
    if (!id) {
        // The log shows the signature, since an argument of the wrong C++ type also ends here as a
        // missing method.
        JavaVm::CatchException(env, where + signature);
    } else {
        std::vector<jvalue> values(args.size());
        bool built = true;
        // Stops at the first failure, because its exception is still pending.
        for (size_t i = 0; i < args.size() && built; ++i) built = ToJValue(env, args[i], values[i]);
        if (!built) {
            JavaVm::CatchException(env, where + ": cannot pass the arguments");
        } else if (result == 'Z') {
            jboolean answer = env->CallStaticBooleanMethodA(cls, id, values.data());
            // After a throw the returned value means nothing, so the exception is checked before
            // the answer is used.
            ok = !JavaVm::CatchException(env, where);
            if (ok && booleanResult) *booleanResult = answer == JNI_TRUE;
        } else {
            env->CallStaticVoidMethodA(cls, id, values.data());
            ok = !JavaVm::CatchException(env, where);
        }
    }
    env->PopLocalFrame(nullptr);
    return ok;
}

}  // namespace engine::java
