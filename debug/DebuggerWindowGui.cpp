// The console's drawing, with Dear ImGui through the engine's immediate-mode GUI hook. Sizes are
// in GUI units; the hook draws them magnified by the console's scale factor.
#include <imgui.h>

#include <string>

#include "debug/DebuggerLabels.h"
#include "debug/DebuggerWindow.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/render/Resources.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "record/RecordManager.h"

namespace {

using namespace DebuggerLabels;

ImVec4 ToIm(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

constexpr float kRowHeight = 30;

// Width of each of n buttons sharing the row.
float ShareOfRow(int n) {
    // n buttons leave n - 1 gaps between them: with 300 units available, a spacing of 8 and n = 4,
    // each gets (300 - 24) / 4 = 69.
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    return (ImGui::GetContentRegionAvail().x - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
}

// Items left to right, on a new line when the next one does not fit.
void FlowNext(float width, bool& first) {
    // The test measures from the item submitted last, so this has to be called right before the
    // next item is submitted. Without SameLine the item simply starts a new line.
    if (!first) {
        // The content region is relative to the window while item rectangles are in screen
        // coordinates, hence the window position is added before comparing.
        float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        if (ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width <= right) ImGui::SameLine();
    }
    first = false;
}

// A tiny negative width makes ImGui stretch the button to the right edge; a width of 0 would size
// it to its label.
bool WideButton(const char* label) { return ImGui::Button(label, ImVec2(-FLT_MIN, kRowHeight)); }

// Unformatted, so that a percent sign in a device or product name is not read as a format
// specifier.
void Label(const std::string& text) { ImGui::TextUnformatted(text.c_str()); }

// Any type not tested here, "Info" included, is drawn white.
ImVec4 EntryColor(const std::string& type) {
    if (type == "Warning") return ToIm(DebuggerWindow::kYellow);
    if (type == "Error" || type == "Fatal") return ToIm(DebuggerWindow::kRed);
    return ToIm(engine::Color::White());
}

}  // namespace

void DebuggerWindow::OnGUI() {
    if (!_allowDebugging || !isActiveAndEnabled()) return;
    UIResizing();
    // Always overrides the window's position on a pass that asks for it. On later passes Once has
    // already been used up and no longer applies, so a drag is not undone. The size is forced on
    // each pass.
    ImGui::SetNextWindowPos(ImVec2(_windowRect.x, _windowRect.y), placeWindow_ ? ImGuiCond_Always : ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(_windowRect.width, _windowRect.height), ImGuiCond_Always);
    placeWindow_ = false;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowTitleAlign, ImVec2(0.5f, 0.5f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 5));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    // ImGui takes the window's identity from the part after ###, so the visible title can change
    // without the window losing its state.
    ImGui::Begin("DEBUGGER###DebuggerWindow0", nullptr, flags);
    // The view is chosen once per pass: when the FPS button is pressed in the expanded view, the
    // rest of that view is still drawn, and the other one appears on the next pass.
    if (_expansion) ExpansionGUIWindow(0);
    else ShrinkGUIWindow(0);
    // Dragging by the title strip moves the window; keep where it went.
    ImVec2 pos = ImGui::GetWindowPos();
    // Read before End, while this window is still the current one. Only the position is taken
    // back, because width and height are set from _windowRect and not by the user.
    _windowRect.x = pos.x;
    _windowRect.y = pos.y;
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void DebuggerWindow::FpsButton(float width, float height) {
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(_fpsColor));
    // The number in the label changes as the game runs; the fixed ###fps keeps the button's ID the
    // same, so a press that spans a change of the number still counts.
    bool pressed = ImGui::Button(("FPS:" + std::to_string(_fps) + "###fps").c_str(), ImVec2(width, height));
    ImGui::PopStyleColor();
    if (pressed) SetExpansion(!_expansion);
}

void DebuggerWindow::ShrinkGUIWindow(int /*windowId*/) { FpsButton(80, kRowHeight); }

void DebuggerWindow::TabButton(const char* label, DebugType tab, float width) {
    // The colour is pushed before the press is known and popped on each path, so a newly chosen
    // tab turns white on the next pass.
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(_debugType == tab ? engine::Color::White() : kGray));
    if (ImGui::Button(label, ImVec2(width, kRowHeight))) _debugType = tab;
    ImGui::PopStyleColor();
}

void DebuggerWindow::ExpansionGUIWindow(int /*windowId*/) {
    // Measured before anything is drawn, while the full row is free. Seven tabs and the FPS button
    // make two rows of four; the missing SameLine after Memory starts the second.
    float w = ShareOfRow(4);
    FpsButton(w, kRowHeight);
    ImGui::SameLine();
    TabButton("Instruct", DebugType::Instruct, w);
    ImGui::SameLine();
    TabButton("Console", DebugType::Console, w);
    ImGui::SameLine();
    TabButton("Memory", DebugType::Memory, w);
    TabButton("System", DebugType::System, w);
    ImGui::SameLine();
    TabButton("Screen", DebugType::Screen, w);
    ImGui::SameLine();
    TabButton("Quality", DebugType::Quality, w);
    ImGui::SameLine();
    TabButton("Environment", DebugType::Environment, w);
    ImGui::Separator();
    // A tab button above may have changed _debugType in this very pass, so the new tab's content
    // shows at once.
    switch (_debugType) {
    case DebugType::Instruct: DrawInstruct(); break;
    case DebugType::Console: DrawConsole(); break;
    case DebugType::Memory: DrawMemory(); break;
    case DebugType::System: DrawSystem(); break;
    case DebugType::Screen: DrawScreen(); break;
    case DebugType::Quality: DrawQuality(); break;
    case DebugType::Environment: DrawEnvironment(); break;
    }
}

void DebuggerWindow::AdsOn() { Quorlen::Tools::AdsManager::SetHideAds(false); }
void DebuggerWindow::AdsOff() { Quorlen::Tools::AdsManager::SetHideAds(true); }

void DebuggerWindow::UploadData() {
    Quorlen::Tools::AppManager::UpdatePlayerData(100, 10, true);
    // Taken by reference, so the two changes below land in the game's own record. They are made
    // without looking at any result of the report above.
    RecordData& record = RecordManager::RecordData();
    record.SetCashPool(10);
    record.totalADNum += 1;
}

void DebuggerWindow::RefreshData() {
    // The callback is empty: the reply is not used here, and the request is made only for what
    // GetPlayerData itself does.
    Quorlen::Tools::AppManager::GetPlayerData([](bool, const std::optional<Quorlen::Tools::PlayerData>&) {});
}

void DebuggerWindow::DrawInstruct() {
    if (WideButton(kAdsOn)) AdsOn();
    ImGui::Dummy(ImVec2(0, 10));
    if (WideButton(kAdsOff)) AdsOff();
    ImGui::Dummy(ImVec2(0, 10));
    if (WideButton(kUpload)) UploadData();
    ImGui::Dummy(ImVec2(0, 10));
    if (WideButton(kRefresh)) RefreshData();
}

void DebuggerWindow::DrawConsole() {
    bool first = true;
    auto toggle = [&](const char* name, int count, bool& on) {
        // For three entries this gives "Info [3]###Info": the count is shown, but the ID stays the
        // same when it changes, so the checkbox keeps its state in ImGui.
        std::string label = std::string(name) + " [" + std::to_string(count) + "]###" + name;
        // Works out the checkbox's width before it exists: visible text, the square (one frame
        // height) and the gap between them. The true argument leaves the part from ## on out of
        // the measurement.
        float width = ImGui::CalcTextSize(label.c_str(), nullptr, true).x + ImGui::GetFrameHeight() +
                      ImGui::GetStyle().ItemInnerSpacing.x;
        FlowNext(width, first);
        ImGui::PushStyleColor(ImGuiCol_Text, ToIm(on ? engine::Color::White() : kGray));
        ImGui::Checkbox(label.c_str(), &on);
        ImGui::PopStyleColor();
    };
    // As first is still true, this call only clears it, which lets the toggles follow on the same
    // line.
    FlowNext(ImGui::CalcTextSize("Clear").x + ImGui::GetStyle().FramePadding.x * 2, first);
    if (ImGui::Button("Clear")) Clear();
    toggle("Info", _infoLogCount, _showInfoLog);
    toggle("Warning", _warningLogCount, _showWarningLog);
    toggle("Error", _errorLogCount, _showErrorLog);
    toggle("Fatal", _fatalLogCount, _showFatalLog);

    ImGui::BeginChild("LogView", ImVec2(0, 165), true, ImGuiWindowFlags_HorizontalScrollbar);
    // i stays the index into the whole list even when entries are filtered out, so switching a
    // filter does not move the selection to another entry.
    for (std::size_t i = 0; i < _logInformations.size(); ++i) {
        const LogData& e = _logInformations[i];
        if (!Shown(e)) continue;
        // Only the message's first line is listed. Without a line break find returns npos, and
        // substr then takes the whole message.
        std::string line = "[" + e.type + "] [" + e.time + "] " + e.message.substr(0, e.message.find('\n'));
        // The hidden suffix gives each row its own ID; otherwise two equal messages logged in the
        // same second would clash.
        line += "##log" + std::to_string(i);
        ImGui::PushStyleColor(ImGuiCol_Text, EntryColor(e.type));
        if (ImGui::Selectable(line.c_str(), _currentLogIndex == static_cast<int>(i))) _currentLogIndex = static_cast<int>(i);
        ImGui::PopStyleColor();
    }
    _scrollLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();

    ImGui::BeginChild("CurrentLogView", ImVec2(0, 100), true);
    // An index of -1 means nothing is selected, and one past the end draws nothing. The filters
    // are not asked here, so a selected entry stays readable after its type is hidden.
    if (_currentLogIndex >= 0 && _currentLogIndex < static_cast<int>(_logInformations.size())) {
        const LogData& e = _logInformations[static_cast<std::size_t>(_currentLogIndex)];
        std::string text = e.message + "\r\n\r\n" + e.stackTrace;
        // A wrap position of 0 wraps at the window's right edge, which this view needs as it has
        // no horizontal scrollbar.
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
    }
    _scrollCurrentLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void DebuggerWindow::DrawMemory() {
    Label("Memory Information");
    if (WideButton(kUnloadUnused)) engine::Resources::UnloadUnusedAssets();
    if (WideButton(kCollectGarbage)) engine::Resources::CollectGarbage();
}

void DebuggerWindow::DrawSystem() {
    Label("System Information");
    const engine::DeviceInfo& d = engine::DeviceInfo::Get();
    // A size of 0 by 0 takes all the space left. The outer window does not scroll, so the long
    // list has to scroll inside this child.
    ImGui::BeginChild("SystemView", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
    Label(kOs + d.operatingSystem);
    Label(kLanguage + engine::Services::SystemLanguage());
    Label(kMemory + std::to_string(d.systemMemoryMB) + "MB");
    Label(kProcessor + d.processorType);
    Label(kProcessorCount + std::to_string(d.processorCount));
    Label(kGraphics + d.graphicsDeviceName);
    Label(kGraphicsType + d.graphicsDeviceType);
    Label(kApiVersion + d.graphicsDeviceVersion);
    Label(kGraphicsMemory + std::to_string(d.graphicsMemoryMB) + "MB");
    Label(kGraphicsId + std::to_string(d.graphicsDeviceID));
    Label(kVendor + d.graphicsDeviceVendor);
    Label(kVendorId + std::to_string(d.graphicsDeviceVendorID));
    Label(kDeviceModel + d.deviceModel);
    Label(kDeviceName + d.deviceName);
    Label(kDeviceType + d.deviceType);
    Label(kDeviceId + d.deviceUniqueIdentifier);
    _scrollSystemView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void DebuggerWindow::DrawScreen() {
    Label("Screen Information");
    // The cast drops the fraction: 326.7 is shown as 326.
    Label(kDpi + std::to_string(static_cast<int>(engine::Screen::dpi())));
    Label(kResolution + std::to_string(engine::Screen::width()) + " x " + std::to_string(engine::Screen::height()));
    if (WideButton(kFullScreen)) engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
}

void DebuggerWindow::DrawQuality() {
    Label("Quality Information");
    int level = engine::QualitySettings::GetQualityLevel();
    const auto& names = engine::QualitySettings::names();
    std::string text = kQuality + names[static_cast<std::size_t>(level)];
    // With six names, level 0 gets the lowest mark, level 5 the highest and level 3 none. A single
    // level counts as the lowest, since that is tested first.
    if (level == 0) text += kLowest;
    else if (level == static_cast<int>(names.size()) - 1) text += kHighest;
    Label(text);
    if (WideButton(kQualityDown)) engine::QualitySettings::DecreaseLevel();
    if (WideButton(kQualityUp)) engine::QualitySettings::IncreaseLevel();
}

void DebuggerWindow::DrawEnvironment() {
    Label("Environment Information");
    Label(kProductName + engine::Services::ProductName());
    Label(kProductVersion + engine::Services::ApplicationVersion());
    Label(engine::Services::EngineVersion());
    Label(kCompanyName + engine::Services::CompanyName());
    if (WideButton(kQuit)) engine::Services::Quit();
}
