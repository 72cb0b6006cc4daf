#pragma once
// The immediate-mode GUI hook. Components add a pass that draws with Dear ImGui; the window
// layer's GUI back end runs the passes once a frame, after the scene is drawn. Headless runs have
// no back end, so their passes never run and ImGui is never touched.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// x, y: bottom-left corner, window pixels.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class ImmediateGui {
public:
    using Pass = std::function<void()>;

    // Returns a handle for RemovePass. Passes run in the order they were added.
    static int AddPass(Pass pass);
    static void RemovePass(int handle);
    static bool HasPasses();
    // Back end: runs every pass inside its GUI frame. A pass that throws is logged and abandoned
    // for this frame, as the frame loop does with other callbacks.
    static void RunPasses();

    // GUI units to window pixels, uniform. A pass may change it; it applies from the next frame.
    static float scale();
    static void SetScale(float scale);

    // Texts (UTF-8) whose glyphs the GUI font must hold besides Latin; the back end rebuilds its
    // font when this grows.
    static void AddGlyphs(std::string_view text);
    static const std::string& glyphText();
    static int glyphRevision();

    // Window-pixel rectangles (bottom-left origin) of the GUI windows drawn last frame, kept by
    // the back end, so that the UI below does not also take a press on the GUI.
    static void SetCoveredRects(std::vector<GuiRect> rects);
    static bool Covers(Vec2 screenPoint);

    static void ResetForTests();
};

}  // namespace engine
