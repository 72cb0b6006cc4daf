#pragma once
// The developer's on-screen console: a small draggable "DEBUGGER" window over the game with the
// frame rate, and when expanded seven tabs (commands, log console, memory, system, screen,
// quality, environment). Active only when GameDefine.Debug is set; it also keeps the speed keys
// (= doubles the game speed up to 4, - halves it, 0 resets it).
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

struct LogData {
    std::string time;  // "HH:mm:ss"
    std::string type;  // "Info", "Warning", "Error" or "Fatal"
    std::string message;
    std::string stackTrace;
};

enum class DebugType { Instruct = 0, Console = 1, Memory = 2, System = 3, Screen = 4, Quality = 5, Environment = 6 };

class DebuggerWindow : public engine::Component {
public:
    struct WindowRect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    // Set on the scene object.
    bool _allowDebugging = true;
    int _maxLogCount = 50;
    float _shrinkHeight = 60;

    static inline engine::Vec2 NativeResolution{720, 720};
    static inline float _guiScaleFactor = -1;
    static inline engine::Vec3 _offset{0, 0, 0};
    // The scale and offset worked out for the last screen, forgotten (tests start clean).
    static void ResetStatics() {
        NativeResolution = {720, 720};
        _guiScaleFactor = -1;
        _offset = {0, 0, 0};
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The engine's log messages; the type by the engine's level.
    void LogHandler(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);
    void UIResizing();
    // One GUI pass: the window with its content (the hook's pass; does nothing unless active).
    void OnGUI();
    void ExpansionGUIWindow(int windowId);
    void ShrinkGUIWindow(int windowId);

    // What the buttons do, for the GUI and for tests.
    void Clear();
    static void AdsOn();
    static void AdsOff();
    // Reports level 100 and 10 RMB with one more video to the platform, then sets the cash pool
    // to 10 and counts one more video in the record.
    static void UploadData();
    static void RefreshData();
    void SetExpansion(bool expanded);
    void SelectTab(DebugType tab) { _debugType = tab; }

    const std::vector<LogData>& logInformations() const { return _logInformations; }
    int currentLogIndex() const { return _currentLogIndex; }
    void SelectLog(int index) { _currentLogIndex = index; }
    int infoLogCount() const { return _infoLogCount; }
    int warningLogCount() const { return _warningLogCount; }
    int errorLogCount() const { return _errorLogCount; }
    int fatalLogCount() const { return _fatalLogCount; }
    bool& showInfoLog() { return _showInfoLog; }
    bool& showWarningLog() { return _showWarningLog; }
    bool& showErrorLog() { return _showErrorLog; }
    bool& showFatalLog() { return _showFatalLog; }
    bool expansion() const { return _expansion; }
    DebugType debugType() const { return _debugType; }
    const WindowRect& windowRect() const { return _windowRect; }
    int fps() const { return _fps; }
    engine::Color fpsColor() const { return _fpsColor; }
    // Whether the entry passes the console's filters.
    bool Shown(const LogData& entry) const;

    static constexpr engine::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

private:
    void DrawInstruct();
    void DrawConsole();
    void DrawMemory();
    void DrawSystem();
    void DrawScreen();
    void DrawQuality();
    void DrawEnvironment();
    void TabButton(const char* label, DebugType tab, float width);
    void FpsButton(float width, float height);

    DebugType _debugType = DebugType::Console;
    std::vector<LogData> _logInformations;
    int _currentLogIndex = -1;
    int _infoLogCount = 0, _warningLogCount = 0, _errorLogCount = 0, _fatalLogCount = 0;
    bool _showInfoLog = true, _showWarningLog = true, _showErrorLog = true, _showFatalLog = true;
    engine::Vec2 _scrollLogView{0, 0}, _scrollCurrentLogView{0, 0}, _scrollSystemView{0, 0}, _scrollAttrView{0, 0};
    bool _expansion = false;
    WindowRect _windowRect;
    int _fps = 0;
    engine::Color _fpsColor = engine::Color::White();
    int _frameNumber = 0;
    float _lastShowFPSTime = 0;

    bool placeWindow_ = true;  // the next pass puts the window at _windowRect (not after a drag)
    int logSubscription_ = -1;
    int guiPass_ = -1;
    std::thread::id mainThread_;
    // Lines posted from other threads find out whether the console is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
