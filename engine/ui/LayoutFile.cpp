#include "engine/ui/LayoutFile.h"

#include <map>
#include <utility>

#include "engine/core/JsonBinding.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "engine/ui/LayoutError.h"

namespace engine::ui {
namespace {

using nlohmann::json;

// What a field's value must be.
enum class Kind { String, Bool, Number, Int, Vec2, Color, Stretch, Scale, Enum, Path, Object, Array };

struct Field {
    const char* key;
    Kind kind;
    std::vector<const char*> values = {};  // the names an Enum takes
};

const std::vector<const char*> kAlignments = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

// Every field a widget may carry, by part. A field not listed here is refused.
const std::map<std::string, std::vector<Field>>& Schema() {
    static const std::map<std::string, std::vector<Field>> schema = {
        {"", {{"name", Kind::String}, {"recipe", Kind::String}, {"comment", Kind::String}, {"active", Kind::Bool},
              {"rect", Kind::Object}, {"scale", Kind::Scale}, {"rotation", Kind::Number}, {"image", Kind::Object},
              {"text", Kind::Object}, {"button", Kind::Object}, {"slider", Kind::Object}, {"toggle", Kind::Object},
              {"scroll", Kind::Object}, {"canvasGroup", Kind::Object}, {"clip", Kind::Object},
              {"children", Kind::Array}}},
        {"rect", {{"comment", Kind::String}, {"anchor", Kind::Vec2}, {"anchorMin", Kind::Vec2}, {"anchorMax", Kind::Vec2},
                  {"pivot", Kind::Vec2}, {"position", Kind::Vec2}, {"size", Kind::Vec2}, {"stretch", Kind::Stretch}}},
        {"image", {{"comment", Kind::String}, {"sprite", Kind::String}, {"color", Kind::Color}, {"fallback", Kind::Color},
                   {"type", Kind::Enum, {"Simple", "Sliced", "Tiled", "Filled"}}, {"preserveAspect", Kind::Bool},
                   {"raycast", Kind::Bool}, {"fillMethod", Kind::Enum, {"Horizontal", "Vertical", "Radial360"}},
                   {"fillOrigin", Kind::Int}, {"fillAmount", Kind::Number}, {"fillClockwise", Kind::Bool},
                   {"fillCenter", Kind::Bool}}},
        {"text", {{"comment", Kind::String}, {"term", Kind::String}, {"value", Kind::String}, {"size", Kind::Number},
                  {"style", Kind::Enum, {"Normal", "Bold"}}, {"color", Kind::Color}, {"align", Kind::Enum, kAlignments},
                  {"wrap", Kind::Bool}, {"clipVertical", Kind::Bool}, {"lineSpacing", Kind::Number},
                  {"bestFit", Kind::Bool}, {"minSize", Kind::Number}, {"outline", Kind::Number},
                  {"outlineColor", Kind::Color}, {"raycast", Kind::Bool}}},
        {"button", {{"comment", Kind::String}, {"target", Kind::Path}, {"interactable", Kind::Bool}}},
        {"slider", {{"comment", Kind::String}, {"fill", Kind::Path}, {"handle", Kind::Path}, {"min", Kind::Number},
                    {"max", Kind::Number}, {"value", Kind::Number}, {"wholeNumbers", Kind::Bool},
                    {"interactable", Kind::Bool}}},
        {"toggle", {{"comment", Kind::String}, {"graphic", Kind::Path}, {"target", Kind::Path}, {"isOn", Kind::Bool},
                    {"interactable", Kind::Bool}}},
        {"scroll", {{"comment", Kind::String}, {"content", Kind::Path}, {"viewport", Kind::Path}, {"inertia", Kind::Bool},
                    {"decelerationRate", Kind::Number}, {"scrollSensitivity", Kind::Number}}},
        {"canvasGroup", {{"comment", Kind::String}, {"alpha", Kind::Number}, {"interactable", Kind::Bool},
                         {"blocksRaycasts", Kind::Bool}}},
        {"clip", {{"comment", Kind::String}}},
    };
    return schema;
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::String: return "a string";
    case Kind::Bool: return "true or false";
    case Kind::Number: return "a number";
    case Kind::Int: return "a whole number";
    case Kind::Vec2: return "[x, y]";
    case Kind::Color: return "[r, g, b] or [r, g, b, a], each 0 to 1";
    case Kind::Stretch: return "true or [left, bottom, right, top]";
    case Kind::Scale: return "a number or [x, y]";
    case Kind::Enum: return "one of the names listed for it";
    case Kind::Path: return "a widget path below this widget";
    case Kind::Object: return "an object";
    case Kind::Array: return "a list";
    }
    return "?";
}

bool Numbers(const json& v, std::size_t min, std::size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (const json& e : v)
        if (!e.is_number()) return false;
    return true;
}

bool Fits(const json& v, const Field& f) {
    switch (f.kind) {
    case Kind::String:
    case Kind::Path: return v.is_string();
    case Kind::Bool: return v.is_boolean();
    case Kind::Number: return v.is_number();
    case Kind::Int: return v.is_number_integer();
    case Kind::Vec2: return Numbers(v, 2, 2);
    case Kind::Color: {
        if (!Numbers(v, 3, 4)) return false;
        for (const json& e : v)
            if (e.get<double>() < 0 || e.get<double>() > 1) return false;
        return true;
    }
    case Kind::Stretch: return (v.is_boolean() && v.get<bool>()) || Numbers(v, 4, 4);
    case Kind::Scale: return v.is_number() || Numbers(v, 2, 2);
    case Kind::Enum: {
        if (!v.is_string()) return false;
        for (const char* name : f.values)
            if (v.get<std::string>() == name) return true;
        return false;
    }
    case Kind::Object: return v.is_object();
    case Kind::Array: return v.is_array();
    }
    return false;
}

// Far above what a page needs (about a dozen levels of values, six of widgets, a hundred widgets)
// and low enough that a hostile file is refused before it can exhaust the stack or the memory.
constexpr int kMaxValueDepth = 100;
constexpr int kMaxWidgetDepth = 32;
constexpr int kMaxWidgets = 4096;

class Reader {
public:
    Reader(std::string page, json recipes) : page_(std::move(page)), recipes_(std::move(recipes)) {}

    LayoutNode Read(const json& widget) { return Node(Expand(widget, "", 0), "", true, 1); }

private:
    [[noreturn]] void Fail(const std::string& widget, const std::string& problem) const {
        throw LayoutError(page_, widget, problem);
    }

    // Objects are merged key by key (the widget's value wins); children are matched by name, the
    // widget's own extra children coming after the recipe's.
    static json Merge(const json& base, const json& over) {
        json out = base;
        for (auto it = over.begin(); it != over.end(); ++it) {
            if (it.key() == "children" && out.contains("children") && out["children"].is_array() && it->is_array()) {
                json merged = out["children"];
                for (const json& child : *it) {
                    bool matched = false;
                    if (child.is_object() && child.contains("name"))
                        for (json& mine : merged)
                            if (mine.is_object() && mine.value("name", json()) == child["name"]) {
                                mine = Merge(mine, child);
                                matched = true;
                                break;
                            }
                    if (!matched) merged.push_back(child);
                }
                out["children"] = merged;
            } else if (it->is_object() && out.contains(it.key()) && out[it.key()].is_object()) {
                out[it.key()] = Merge(out[it.key()], *it);
            } else {
                out[it.key()] = *it;
            }
        }
        return out;
    }

    // The widget with its recipe (and the recipe's own recipe) folded in.
    json Expand(const json& widget, const std::string& where, int depth) {
        if (!widget.is_object()) Fail(where, "a widget must be an object");
        if (!widget.contains("recipe")) return widget;
        const json& name = widget["recipe"];
        if (!name.is_string()) Fail(where, "\"recipe\" must be a string");
        if (depth > 8) Fail(where, "recipes nest more than 8 deep (a recipe that uses itself?)");
        if (!recipes_.contains(name.get<std::string>()))
            Fail(where, "unknown recipe \"" + name.get<std::string>() + "\"");
        json own = widget;
        own.erase("recipe");
        return Merge(Expand(recipes_[name.get<std::string>()], where, depth + 1), own);
    }

    void Check(const json& part, const std::string& partName, const std::string& widget) {
        const std::vector<Field>& fields = Schema().at(partName);
        for (auto it = part.begin(); it != part.end(); ++it) {
            const Field* field = nullptr;
            for (const Field& f : fields)
                if (it.key() == f.key) field = &f;
            const std::string where = partName.empty() ? "" : " in " + partName;
            if (!field) Fail(widget, "unknown field \"" + it.key() + "\"" + where);
            if (!Fits(*it, *field)) {
                std::string wanted = KindName(field->kind);
                if (field->kind == Kind::Enum) {
                    wanted = "one of";
                    for (const char* v : field->values) wanted += std::string(" ") + v;
                }
                Fail(widget, "field \"" + it.key() + "\"" + where + " must be " + wanted + ", not " + it->dump());
            }
        }
    }

    // Paths start below the root, so "Panel/Text" names the same widget in every page.
    LayoutNode Node(const json& widget, const std::string& parentPath, bool isRoot, int depth) {
        const std::string prefix = parentPath.empty() ? "" : parentPath + "/";
        const std::string shown =
            widget.contains("name") && widget["name"].is_string() ? prefix + widget["name"].get<std::string>() : prefix + "?";
        // Recipes can nest widgets where the file does not (a recipe whose child uses it).
        if (depth > kMaxWidgetDepth)
            Fail(shown, "widgets nest more than " + std::to_string(kMaxWidgetDepth) + " deep (a recipe that holds itself?)");
        if (++widgets_ > kMaxWidgets) Fail(shown, "the page has more than " + std::to_string(kMaxWidgets) + " widgets");
        if (!widget.contains("name") || !widget["name"].is_string() || widget["name"].get<std::string>().empty())
            Fail(shown, "a widget needs a \"name\"");
        const std::string name = widget["name"].get<std::string>();
        if (name.find('/') != std::string::npos) Fail(shown, "a name may not hold '/'");
        Check(widget, "", shown);
        for (auto it = widget.begin(); it != widget.end(); ++it)
            if (it->is_object()) Check(*it, it.key(), shown);
        if (widget.contains("image") && widget.contains("text"))
            Fail(shown, "one widget draws an image or a text, not both; put the text in a child");
        if (widget.contains("rect")) {
            const json& rect = widget["rect"];
            if (rect.contains("stretch") &&
                (rect.contains("anchor") || rect.contains("anchorMin") || rect.contains("anchorMax") ||
                 rect.contains("size") || rect.contains("position")))
                Fail(shown, "\"stretch\" sets anchors, size and position; give it alone in rect");
            if (rect.contains("anchor") && (rect.contains("anchorMin") || rect.contains("anchorMax")))
                Fail(shown, "give \"anchor\" or \"anchorMin\"/\"anchorMax\", not both");
        }
        if (widget.contains("text") && widget["text"].contains("term") && widget["text"].contains("value"))
            Fail(shown, "a text has a \"term\" or a \"value\", not both");
        const int controls = widget.contains("button") + widget.contains("slider") + widget.contains("toggle");
        if (controls > 1) Fail(shown, "one widget is one control: a button, a slider or a toggle");

        LayoutNode node;
        node.name = name;
        node.path = isRoot ? "" : shown;
        node.def = widget;
        node.def.erase("children");
        if (widget.contains("children"))
            for (const json& child : widget["children"]) {
                const bool named = child.is_object() && child.contains("name") && child["name"].is_string();
                const std::string where =
                    (node.path.empty() ? "" : node.path + "/") + (named ? child["name"].get<std::string>() : "?");
                node.children.push_back(Node(Expand(child, where, 0), node.path, false, depth + 1));
            }
        return node;
    }

    std::string page_;
    json recipes_;
    int widgets_ = 0;
};

// Paths a control names (its target, fill, content) must lead to a widget below it.
void CheckPaths(const std::string& page, const LayoutNode& node) {
    static const std::vector<std::pair<const char*, const char*>> paths = {
        {"button", "target"}, {"slider", "fill"},  {"slider", "handle"},  {"toggle", "graphic"},
        {"toggle", "target"}, {"scroll", "content"}, {"scroll", "viewport"}};
    const std::string shown = node.path.empty() ? node.name : node.path;
    for (const auto& [part, field] : paths) {
        if (!node.Has(part) || !node.def[part].contains(field)) continue;
        const std::string target = node.def[part][field].get<std::string>();
        const LayoutNode* found = node.Descendant(target);
        if (!found)
            throw LayoutError(page, shown, std::string(part) + " " + field + " \"" + target + "\" is no widget below it");
        const bool needsGraphic = std::string(field) == "target" || std::string(field) == "graphic";
        if (needsGraphic && !found->Has("image") && !found->Has("text"))
            throw LayoutError(page, shown, std::string(part) + " " + field + " \"" + target + "\" draws nothing");
    }
    if (node.Has("button") && !node.def["button"].contains("target") && !node.Has("image") && !node.Has("text"))
        throw LayoutError(page, shown, "a button needs an image or a text of its own, or a \"target\" below it");
    for (const LayoutNode& child : node.children) CheckPaths(page, child);
}

// Read without recursion and refused past the depth limit as it is read: copying or merging a
// tree thousands of levels deep would overflow the stack, and every level of widgets makes a
// copy of all below it.
json ParseJson(const std::string& page, const std::string& text, const std::string& what) {
    try {
        JsonCursor cursor(text);
        JsonIn in(cursor);
        json tree = in.Tree(JsonPath{}, kMaxValueDepth);
        cursor.ExpectEnd();
        return tree;
    } catch (const JsonSyntaxError& e) {
        throw LayoutError(page, "", what + " is not valid JSON: " + e.what());
    } catch (const JsonBindError& e) {
        throw LayoutError(page, "", what + " " + e.found);
    }
}

std::string ReadText(const std::string& page, const std::string& path) {
    std::string text, why;
    if (!engine::ReadRegularFile(path, text, why)) throw LayoutError(page, "", why);
    return text;
}

}  // namespace

const LayoutNode* LayoutNode::Descendant(const std::string& relativePath) const {
    const LayoutNode* node = this;
    std::size_t start = 0;
    while (node && start <= relativePath.size()) {
        const std::size_t slash = relativePath.find('/', start);
        const std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const LayoutNode* next = nullptr;
        for (const LayoutNode& child : node->children)
            if (child.name == part) {
                next = &child;
                break;
            }
        node = next;
        if (slash == std::string::npos) return node;
        start = slash + 1;
    }
    return nullptr;
}

std::string LayoutPath(const std::string& page) { return Paths::ContentPath() + "/ui/" + page + ".json"; }
std::string RecipesPath() { return Paths::ContentPath() + "/ui/recipes.json"; }

LayoutFile ReadLayout(const std::string& page) {
    const std::string layout = ReadText(page, LayoutPath(page));
    return ParseLayout(page, layout, ReadText(page, RecipesPath()));
}

LayoutFile ParseLayout(const std::string& page, const std::string& layoutText, const std::string& recipesText) {
    json recipes = json::object();
    if (!recipesText.empty()) {
        json file = ParseJson(page, recipesText, "the recipes file");
        if (!file.is_object()) throw LayoutError(page, "", "the recipes file must be an object");
        for (auto it = file.begin(); it != file.end(); ++it)
            if (it.key() != "comment" && it.key() != "recipes")
                throw LayoutError(page, "", "unknown field \"" + it.key() + "\" in the recipes file");
        if (file.contains("recipes")) {
            if (!file["recipes"].is_object()) throw LayoutError(page, "", "\"recipes\" must be an object");
            recipes = file["recipes"];
        }
    }
    const json root = ParseJson(page, layoutText, "the layout");
    if (!root.is_object()) throw LayoutError(page, "", "the layout must be one widget (an object)");
    LayoutFile file{page, Reader(page, recipes).Read(root)};
    CheckPaths(page, file.root);
    return file;
}

}  // namespace engine::ui
