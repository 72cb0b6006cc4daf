#pragma once
// A page layout as read from content/ui/<Page>.json: the widget tree with every recipe folded in
// and every field read into its part, but no objects made yet. Building it (LayoutBuilder) and
// checking it at start-up (a dry Layout) both start here, so they see the same tree.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Loaded.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A field left out keeps the default shown here, or stays empty where the builder leaves the
// component's own value.
struct RectDef {
    struct Stretch {
        bool margins = false;  // false: the whole parent (true in the file)
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    std::optional<Vec2> anchor, anchorMin, anchorMax, pivot, position, size;
    std::optional<Stretch> stretch;
};

struct ImageDef {
    std::string sprite;
    std::optional<Color> color, fallback;
    std::optional<ImageType> type;
    bool preserveAspect = false;
    bool raycast = true;
    std::optional<FillMethod> fillMethod;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillCenter = true;
};

struct TextDef {
    std::optional<std::string> term, value;
    float size = 32;
    std::optional<FontStyle> style;
    std::optional<Color> color;
    std::optional<TextAnchor> align;
    bool wrap = true;
    bool clipVertical = false;
    float lineSpacing = 1;
    bool bestFit = false;
    std::optional<float> minSize;
    float outline = 0;
    std::optional<Color> outlineColor;
    bool raycast = false;
};

// Paths in controls lead to widgets below the one that holds them.
struct ButtonDef {
    std::optional<std::string> target;
    std::optional<bool> interactable;
};

struct SliderDef {
    std::optional<std::string> fill, handle;
    float min = 0, max = 1;
    std::optional<float> value;
    bool wholeNumbers = false;
    std::optional<bool> interactable;
};

struct ToggleDef {
    std::optional<std::string> graphic, target;
    bool isOn = false;
    std::optional<bool> interactable;
};

struct ScrollDef {
    std::optional<std::string> content, viewport;
    bool inertia = true;
    std::optional<float> decelerationRate, scrollSensitivity;
};

struct CanvasGroupDef {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct ClipDef {};

// A widget's own fields, recipes folded in, without its children.
struct WidgetDef {
    std::string name;
    bool active = true;
    std::optional<RectDef> rect;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<ImageDef> image;
    std::optional<TextDef> text;
    std::optional<ButtonDef> button;
    std::optional<SliderDef> slider;
    std::optional<ToggleDef> toggle;
    std::optional<ScrollDef> scroll;
    std::optional<CanvasGroupDef> canvasGroup;
    std::optional<ClipDef> clip;
};

struct LayoutNode {
    std::string name;
    std::string path;  // names from the root's children down, joined by '/'; empty for the root
    WidgetDef def;
    std::vector<LayoutNode> children;

    // Whether the widget has the part of that name ("image", "button", ...).
    bool Has(std::string_view part) const;
    // The descendant at a path relative to this node ("Fill Area/Fill"), or nothing.
    const LayoutNode* Descendant(const std::string& relativePath) const;
};

struct LayoutFile {
    std::string page;
    LayoutNode root;
};

// The file of a page: <content>/ui/<page>.json; the shared recipes: <content>/ui/recipes.json.
std::string LayoutPath(const std::string& page);
std::string RecipesPath();

// Reads, expands and checks a page's layout; throws LayoutError naming the page and widget. Each
// file is read and parsed once a run (the start-up check and the build read the same pages, and
// every page reads the recipes).
LayoutFile ReadLayout(const std::string& page);
// Forgets the files read (a fresh process, or files changed on disk).
void ForgetReadLayouts();
// The same from texts (recipesText may be empty: no recipes); the error names the page and widget.
Loaded<LayoutFile> ParseLayout(const std::string& page, std::string_view layoutText, std::string_view recipesText);

}  // namespace engine::ui
