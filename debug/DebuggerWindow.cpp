#include "debug/DebuggerWindow.h"

#include <cxxabi.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "debug/DebuggerLabels.h"
#include "engine/core/Engine.h"
#include "engine/core/ImmediateGui.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "flow/core/StaticReset.h"
#include "flow/services/GameDefine.h"

namespace {

// LogHandler calls this, so a line from another thread carries the time it was taken up on the
// main thread.
std::string LocalTimeText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char out[16];
    std::strftime(out, sizeof out, "%H:%M:%S", &local);
    return out;
}

#ifdef __EMSCRIPTEN__
// The caller's stack as the browser tells it (its WebAssembly frames are numbered, not named: the
// page ships no name section), from the frame that wrote the log line outward.
std::string CaptureStackTrace() {
    // The call without a buffer only asks for the size, which includes the terminating zero; the
    // text is cut at that zero after the second call.
    const int size = emscripten_get_callstack(EM_LOG_JS_STACK, nullptr, 0);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    emscripten_get_callstack(EM_LOG_JS_STACK, text.data(), size);
    text.resize(std::strlen(text.c_str()));
    // Everything up to the log's own frames is the console and the log machinery.
    const std::size_t last = text.rfind("engine::Log::");
    // With no log frame to cut at, the whole trace is kept rather than none.
    if (last == std::string::npos) return text;
    const std::size_t end = text.find('\n', last);
    return end == std::string::npos ? std::string() : text.substr(end + 1);
}
#else
// "binary(mangled+0x1f) [0x...]" with the name demangled where there is one.
std::string Demangled(const char* frame) {
    std::string line = frame;
    auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    // For "game(_ZN3Foo3BarEv+0x1f) [0x1]" the part between the bracket and the plus gives
    // "Foo::Bar() (game)". A frame such as "game(+0x1f)" has no name between them and is returned
    // unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    // Names that are not mangled C++, such as main, fail here and keep their raw line. The
    // demangler allocates its result with malloc, hence the free on both paths.
    if (status != 0 || !name) {
        std::free(name);
        return line;
    }
    std::string out = std::string(name) + " (" + line.substr(0, open) + ")";
    std::free(name);
    return out;
}

// The caller's stack, from the frame that wrote the log line outward.
std::string CaptureStackTrace() {
    // Deeper stacks lose their outermost frames beyond 32.
    void* frames[32];
    int n = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, n);
    if (!symbols) return {};
    std::vector<std::string> lines;
    // The last matching frame wins, as the log may call through several of its own functions;
    // without a match it stays 0 and the whole stack is kept.
    int firstCaller = 0;
    for (int i = 0; i < n; ++i) {
        lines.push_back(Demangled(symbols[i]));
        // Everything up to the log's own frames is the console and the log machinery.
        if (lines.back().find("engine::Log::") != std::string::npos) firstCaller = i + 1;
    }
    // The symbol strings live in the same block as the array, so one free releases them all, and
    // only after they have been copied into lines.
    std::free(symbols);
    std::string out;
    for (int i = firstCaller; i < n; ++i) out += lines[static_cast<std::size_t>(i)] + "\n";
    return out;
}
#endif

}  // namespace

void DebuggerWindow::Start() {
    const GameDefine* define = GameController::GameDefineAsset();
    if (!define || !define->Debug) {
        // Without the Debug flag nothing is registered and the component switches itself off.
        setEnabled(false);
        return;
    }
    _windowRect = {100, 10, 100, _shrinkHeight};
    placeWindow_ = true;
    mainThread_ = std::this_thread::get_id();
    if (_allowDebugging) {
        logSubscription_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& message) {
            if (std::this_thread::get_id() == mainThread_) {
                LogHandler(message, CaptureStackTrace(), level);
                return;
            }
            // The console holds no lock: lines from elsewhere are taken on the main thread.
            std::string trace = CaptureStackTrace();
            // The trace is taken before posting, because on the main thread it would show the
            // wrong stack. The task may run after the window is gone; the weak pointer then fails
            // to lock and the line is dropped.
            std::weak_ptr<bool> alive = alive_;
            engine::Engine::Get().PostToMainThread([this, alive, message, trace, level] {
                if (alive.lock()) LogHandler(message, trace, level);
            });
        });
        engine::ImmediateGui::AddGlyphs(DebuggerLabels::AllText());
        UIResizing();
        guiPass_ = engine::ImmediateGui::AddPass([this] { OnGUI(); });
    }
    _lastShowFPSTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void DebuggerWindow::OnDestroy() {
    // Comes first so that lines already posted no longer reach this window.
    alive_.reset();
    if (logSubscription_ >= 0) engine::Log::Unsubscribe(logSubscription_);
    if (guiPass_ >= 0) engine::ImmediateGui::RemovePass(guiPass_);
    // -1 stands for no registration, so a second call removes nothing.
    logSubscription_ = guiPass_ = -1;
}

void DebuggerWindow::Update() {
    if (_allowDebugging) {
        ++_frameNumber;
        float now = static_cast<float>(engine::Time::realtimeSinceStartup());
        float elapsed = now - _lastShowFPSTime;
        if (elapsed >= 1) {
            // An average over at least one second of real time, so the time scale does not affect
            // it: 90 frames in 1.5 s give 60.
            _fps = static_cast<int>(static_cast<float>(_frameNumber) / elapsed);
            _frameNumber = 0;
            _lastShowFPSTime = now;
        }
    }
    using engine::Input;
    using engine::Key;
    // Doubling stops at 4, halving has no lower limit. From a scale of 0 neither key moves it;
    // only the 0 key brings it back to 1. These keys work even when _allowDebugging is off.
    if (Input::GetKeyDown(Key::Equals)) engine::Time::setTimeScale(std::min(engine::Time::timeScale() * 2, 4.0f));
    else if (Input::GetKeyDown(Key::Minus)) engine::Time::setTimeScale(engine::Time::timeScale() / 2);
    else if (Input::GetKeyDown(Key::Alpha0)) engine::Time::setTimeScale(1);
}

void DebuggerWindow::LogHandler(const std::string& condition, const std::string& stackTrace, engine::LogLevel type) {
    LogData entry{LocalTimeText(), "Info", condition, stackTrace};
    switch (type) {
    case engine::LogLevel::Assert:
        entry.type = "Fatal";
        ++_fatalLogCount;
        break;
    case engine::LogLevel::Warning:
        entry.type = "Warning";
        ++_warningLogCount;
        break;
    case engine::LogLevel::Debug:
    case engine::LogLevel::Info:
        entry.type = "Info";
        ++_infoLogCount;
        break;
    case engine::LogLevel::Error:
    case engine::LogLevel::Exception:
        entry.type = "Error";
        ++_errorLogCount;
        break;
    }
    _logInformations.push_back(std::move(entry));
    if (static_cast<int>(_logInformations.size()) > _maxLogCount) {
        _logInformations.erase(_logInformations.begin());
        // The selection stays on the entry it was on; the dropped one leaves nothing selected.
        if (_currentLogIndex >= 0) --_currentLogIndex;
    }
    if (_warningLogCount > 0) _fpsColor = kYellow;
    if (_errorLogCount > 0) _fpsColor = kRed;
    engine::ImmediateGui::AddGlyphs(_logInformations.back().message);
}

void DebuggerWindow::Clear() {
    _logInformations.clear();
    _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
    // The old index would point into a list that is now empty.
    _currentLogIndex = -1;
    _fpsColor = engine::Color::White();
}

void DebuggerWindow::SetExpansion(bool expanded) {
    // Only the size changes; the window keeps its position.
    _expansion = expanded;
    if (expanded) {
        _windowRect.width = 360;
        _windowRect.height = 760;
    } else {
        _windowRect.width = 100;
        _windowRect.height = _shrinkHeight;
    }
}

bool DebuggerWindow::Shown(const LogData& e) const {
    if (e.type == "Info") return _showInfoLog;
    if (e.type == "Warning") return _showWarningLog;
    if (e.type == "Error") return _showErrorLog;
    // Relies on the type strings LogHandler writes; what is left here is "Fatal".
    return _showFatalLog;
}

void DebuggerWindow::UIResizing() {
    // Scales with the screen height alone: a screen as high as NativeResolution gives 0.7, one
    // twice as high 1.4.
    _guiScaleFactor = static_cast<float>(engine::Screen::height()) / NativeResolution.y * 0.7f;
    engine::ImmediateGui::SetScale(_guiScaleFactor);
}

namespace {
const StaticReset kStaticReset{"DebuggerWindow", &DebuggerWindow::ResetStatics};
}  // namespace
