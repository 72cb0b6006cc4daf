#include "engine/sdl/GuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <filesystem>
#include <vector>

#include "engine/core/ImmediateGui.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Font.h"

namespace engine::sdl {
namespace {
constexpr float kFontPixels = 14;  // GUI units; with 3 units of frame padding a title strip is 20
}

GuiLayer::~GuiLayer() { Close(); }

bool GuiLayer::Open(std::string& error) {
    if (open_) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the working folder
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    io.BackendPlatformName = "watersort_engine_input";
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.FramePadding.y = 3;
    style.Colors[ImGuiCol_WindowBg].w = 1;  // readable over a busy game
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
        ImGui::DestroyContext();
        error = "the GUI's OpenGL ES back end does not start";
        return false;
    }
    open_ = true;
    return true;
}

void GuiLayer::Close() {
    if (!open_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    ImmediateGui::SetCoveredRects({});
    open_ = false;
}

void GuiLayer::BuildFont() {
    const float scale = ImmediateGui::scale();
    if (scale == fontScale_ && ImmediateGui::glyphRevision() == fontRevision_) return;
    fontScale_ = scale;
    fontRevision_ = ImmediateGui::glyphRevision();
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    // Rasterised at the drawn size and scaled back, so text stays sharp under the GUI scale.
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    builder.AddText(ImmediateGui::glyphText().c_str());
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    ImFontConfig config;
    config.FontNo = FontConfig::faceIndex();
    config.OversampleH = 1;
    const std::string path = FontConfig::path();
    std::error_code ec;
    ImFont* font = nullptr;
    if (std::filesystem::exists(path, ec))
        font = io.Fonts->AddFontFromFileTTF(path.c_str(), kFontPixels * scale, &config, ranges.Data);
    if (!font) {
        Log::Warning("GUI font " + path + " cannot be read; Chinese labels show as boxes");
        ImFontConfig fallback;
        fallback.SizePixels = kFontPixels * scale;
        io.Fonts->AddFontDefault(&fallback);
    }
    io.Fonts->Build();  // ranges is local: build before it goes
    io.FontGlobalScale = 1.0f / scale;
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

void GuiLayer::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    const float scale = ImmediateGui::scale();
    const float h = static_cast<float>(Screen::height());
    auto toGui = [&](Vec2 p) { return ImVec2(p.x / scale, (h - p.y) / scale); };
    // A press and release in one frame (a tap) must reach ImGui as a press, then a release.
    if (releasePending_) {
        io.MouseDown[0] = false;
        releasePending_ = false;
    }
    bool pressedThisFrame = false;
    for (const PointerEvent& e : Input::PointerEvents()) {
        io.MousePos = toGui(e.position);
        switch (e.type) {
        case PointerEventType::Down:
            io.MouseDown[0] = true;
            pressedThisFrame = true;
            break;
        case PointerEventType::Up:
            if (pressedThisFrame) releasePending_ = true;
            else io.MouseDown[0] = false;
            break;
        case PointerEventType::Wheel: io.MouseWheel += e.wheel; break;
        case PointerEventType::Move: break;
        }
    }
}

void GuiLayer::Draw() {
    if (!open_ || !ImmediateGui::HasPasses()) return;
    BuildFont();
    ImGuiIO& io = ImGui::GetIO();
    const float scale = ImmediateGui::scale();
    // The whole GUI is laid out in GUI units and drawn magnified by the scale.
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale);
    io.DisplayFramebufferScale = ImVec2(scale, scale);
    float dt = Time::unscaledDeltaTime();
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    FeedInput();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImmediateGui::RunPasses();
    // A pass abandoned by an exception may leave windows open; close them rather than fail.
    ImGui::ErrorCheckEndFrameRecover(nullptr);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // Where the GUI lies, for the UI below it to leave those presses alone.
    std::vector<GuiRect> covered;
    const float sh = static_cast<float>(Screen::height());
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        if (!w->Active || w->Hidden || w->IsFallbackWindow || (w->Flags & ImGuiWindowFlags_ChildWindow)) continue;
        covered.push_back({w->Pos.x * scale, sh - (w->Pos.y + w->Size.y) * scale, w->Size.x * scale, w->Size.y * scale});
    }
    ImmediateGui::SetCoveredRects(std::move(covered));
}

}  // namespace engine::sdl
