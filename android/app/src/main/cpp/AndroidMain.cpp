// The game's entry on Android: SDL's activity loads libmain.so (JNI_OnLoad joins the Java bridge
// to the app's VM) and calls SDL_main on its game thread with the arguments the host activity
// gives: the data folder and the unpacked content folder.
#include <SDL.h>
#include <SDL_main.h>
#include <android/log.h>
#include <jni.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Services.h"
#include "engine/jni/HostBridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::java::StartHostBridge(vm);
    return JNI_VERSION_1_6;
}

namespace {

// stderr goes nowhere on a phone: the engine's log goes to logcat, tag "WaterSort".
void LogToLogcat() {
    engine::Log::SetEcho(false);
    engine::Log::Subscribe([](engine::LogLevel level, const std::string& message) {
        int priority = level == engine::LogLevel::Debug ? ANDROID_LOG_DEBUG : ANDROID_LOG_INFO;
        if (level == engine::LogLevel::Warning) priority = ANDROID_LOG_WARN;
        if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception || level == engine::LogLevel::Assert)
            priority = ANDROID_LOG_ERROR;
        __android_log_write(priority, "WaterSort", message.c_str());
    });
}

// "--content-dir DIR" is ours; the rest is the game's usual command line.
std::vector<std::string> TakeContentDir(std::vector<std::string> args) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content-dir" && i + 1 < args.size()) {
            engine::Paths::SetContentPath(args[++i]);
            continue;
        }
        rest.push_back(args[i]);
    }
    return rest;
}

}  // namespace

int main(int argc, char** argv) {
    LogToLogcat();
    std::vector<std::string> args = TakeContentDir(std::vector<std::string>(argv + 1, argv + argc));
    std::string error;
    auto options = ParseCommandLine(args, error);
    if (!options) {
        engine::Log::Error("watersort: " + error);
        return 2;
    }
    if (!options->dataDir.empty()) engine::Paths::SetPersistentDataPath(options->dataDir);
    engine::Services::SetOpenURLHandler([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    bool booted = true;
    const int code = RunWindow(*options, [&] {
        booted = BootGame(*options);
        if (!booted) engine::Engine::Get().Quit();
    });
    return booted ? code : 1;
}
