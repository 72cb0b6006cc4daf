#include "engine/ui/LayoutFile.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "engine/ui/LayoutError.h"

namespace engine::ui {
namespace {

using nlohmann::json;

// Far above what a page needs (about a dozen levels of values, six of widgets, a hundred widgets)
// and low enough that a hostile file is refused before it can exhaust the stack or the memory.
constexpr int kMaxValueDepth = 100;
constexpr int kMaxWidgetDepth = 32;
constexpr int kMaxWidgets = 4096;

// A problem of a widget (or, with no widget, of the whole file), spelt with the others.
[[noreturn]] void Fail(const std::string& widget, const std::string& problem) {
    const JsonPath root;
    JsonIn::Fail(widget.empty() ? root : root.Member(widget), problem);
}

// The value that comes next refused whole, shown as it stands after the recipes.
[[noreturn]] void Refuse(JsonIn& in, const JsonPath& p, const char* want) {
    const json v = in.Tree(p, kMaxValueDepth);
    JsonIn::Fail(p, JsonProblem::WrongKind, want, v.dump());
}

// A layout value read whole and converted, or refused with its own text: a layout's values are
// small, and "must be [x, y], not [1]" says more than the kind it was.
template <typename V>
struct LayoutValue {
    const char* want;
    std::optional<V> (*convert)(const json&);

    V Read(JsonIn& in, const JsonPath& p) const {
        const json v = in.Tree(p, kMaxValueDepth);
        std::optional<V> out = convert(v);
        if (!out) JsonIn::Fail(p, JsonProblem::WrongKind, want, v.dump());
        return std::move(*out);
    }
};

// Layouts are only read, so their fields have no writer. M is V, or an optional V where the
// builder tells a field left out from any value.
template <typename T, typename M, typename V>
JsonField<T> Member(const char* name, M T::*member, LayoutValue<V> value) {
    return {name, [member, value](T& t, JsonIn& in, const JsonPath& p) { t.*member = value.Read(in, p); }, nullptr};
}
template <typename T, typename V>
JsonField<T> Ignored(const char* name, LayoutValue<V> value) {
    return {name, [value](T&, JsonIn& in, const JsonPath& p) { (void)value.Read(in, p); }, nullptr};
}
// A part of a widget: an object of its own fields, none but those.
template <typename T, typename P>
JsonField<T> Part(const char* name, std::optional<P> T::*member, const JsonFields<P>& fields) {
    return {name,
            [member, &fields](T& t, JsonIn& in, const JsonPath& p) {
                if (in.Peek() != JsonKind::Object) Refuse(in, p, "an object");
                P part{};
                ReadJsonFields(in, p, part, fields, UnknownKeys::Reject);
                t.*member = std::move(part);
            },
            nullptr};
}

// A number that stays finite as a float (from the midpoint between the largest float and 2^128
// on, it would be infinite).
std::optional<float> NumberAt(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (std::fabs(d) >= 0x1.ffffffp127) return std::nullopt;
    return static_cast<float>(d);
}

// Exactly count numbers, or nothing.
std::optional<std::vector<float>> Numbers(const json& v, std::size_t min, std::size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return std::nullopt;
    std::vector<float> out;
    for (const json& e : v) {
        const std::optional<float> n = NumberAt(e);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

const LayoutValue<std::string> kString{"a string", [](const json& v) -> std::optional<std::string> {
                                           if (!v.is_string()) return std::nullopt;
                                           return v.get<std::string>();
                                       }};
// A widget path below this widget; checked once the tree is whole.
const LayoutValue<std::string> kPath{"a widget path below this widget", kString.convert};
const LayoutValue<bool> kBool{"true or false", [](const json& v) -> std::optional<bool> {
                                  if (!v.is_boolean()) return std::nullopt;
                                  return v.get<bool>();
                              }};
const LayoutValue<float> kNumber{"a number", &NumberAt};
const LayoutValue<int> kWhole{"a whole number", [](const json& v) -> std::optional<int> {
                                  if (!v.is_number_integer()) return std::nullopt;
                                  const bool fits = v.is_number_unsigned()
                                                        ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                        : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                              v.get<std::int64_t>() <= std::numeric_limits<int>::max();
                                  if (!fits) return std::nullopt;
                                  return v.get<int>();
                              }};
const LayoutValue<Vec2> kVec2{"[x, y]", [](const json& v) -> std::optional<Vec2> {
                                  const auto n = Numbers(v, 2, 2);
                                  if (!n) return std::nullopt;
                                  return Vec2{(*n)[0], (*n)[1]};
                              }};
const LayoutValue<Color> kColor{"[r, g, b] or [r, g, b, a], each 0 to 1", [](const json& v) -> std::optional<Color> {
                                    const auto n = Numbers(v, 3, 4);
                                    if (!n) return std::nullopt;
                                    for (const json& e : v)
                                        if (e.get<double>() < 0 || e.get<double>() > 1) return std::nullopt;
                                    return Color{(*n)[0], (*n)[1], (*n)[2], n->size() > 3 ? (*n)[3] : 1.0f};
                                }};
const LayoutValue<RectDef::Stretch> kStretch{
    "true or [left, bottom, right, top]", [](const json& v) -> std::optional<RectDef::Stretch> {
        if (v.is_boolean() && v.get<bool>()) return RectDef::Stretch{};
        const auto n = Numbers(v, 4, 4);
        if (!n) return std::nullopt;
        return RectDef::Stretch{true, (*n)[0], (*n)[1], (*n)[2], (*n)[3]};
    }};
const LayoutValue<Vec2> kScale{"a number or [x, y]", [](const json& v) -> std::optional<Vec2> {
                                   if (const std::optional<float> n = NumberAt(v)) return Vec2{*n, *n};
                                   return kVec2.convert(v);
                               }};

// One of a list of names; the message lists them all.
template <typename E>
struct Names {
    std::vector<std::pair<const char*, E>> names;
    std::string want;

    explicit Names(std::vector<std::pair<const char*, E>> list) : names(std::move(list)), want("one of") {
        for (const auto& [name, value] : names) want += std::string(" ") + name;
    }
};

template <typename T, typename E>
JsonField<T> Named(const char* name, std::optional<E> T::*member, const Names<E>& names) {
    return {name,
            [member, &names](T& t, JsonIn& in, const JsonPath& p) {
                const json v = in.Tree(p, kMaxValueDepth);
                if (v.is_string())
                    for (const auto& [n, value] : names.names)
                        if (v.get<std::string>() == n) {
                            t.*member = value;
                            return;
                        }
                JsonIn::Fail(p, JsonProblem::WrongKind, names.want, v.dump());
            },
            nullptr};
}

const Names<ImageType> kImageTypes{{{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                                    {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}}};
const Names<FillMethod> kFillMethods{{{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                                      {"Radial360", FillMethod::Radial360}}};
const Names<FontStyle> kFontStyles{{{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}}};
const Names<TextAnchor> kAlignments{{{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                                     {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                                     {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                     {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                                     {"LowerRight", TextAnchor::LowerRight}}};

// Every field a widget may carry, by part. A field not listed here is refused; "comment" is
// allowed everywhere and kept nowhere.
const JsonFields<RectDef>& RectFields() {
    static const JsonFields<RectDef> fields = {
        Ignored<RectDef>("comment", kString),          Member("anchor", &RectDef::anchor, kVec2),
        Member("anchorMin", &RectDef::anchorMin, kVec2), Member("anchorMax", &RectDef::anchorMax, kVec2),
        Member("pivot", &RectDef::pivot, kVec2),        Member("position", &RectDef::position, kVec2),
        Member("size", &RectDef::size, kVec2),          Member("stretch", &RectDef::stretch, kStretch),
    };
    return fields;
}

const JsonFields<ImageDef>& ImageFields() {
    static const JsonFields<ImageDef> fields = {
        Ignored<ImageDef>("comment", kString),
        Member("sprite", &ImageDef::sprite, kString),
        Member("color", &ImageDef::color, kColor),
        Member("fallback", &ImageDef::fallback, kColor),
        Named("type", &ImageDef::type, kImageTypes),
        Member("preserveAspect", &ImageDef::preserveAspect, kBool),
        Member("raycast", &ImageDef::raycast, kBool),
        Named("fillMethod", &ImageDef::fillMethod, kFillMethods),
        Member("fillOrigin", &ImageDef::fillOrigin, kWhole),
        Member("fillAmount", &ImageDef::fillAmount, kNumber),
        Member("fillClockwise", &ImageDef::fillClockwise, kBool),
        Member("fillCenter", &ImageDef::fillCenter, kBool),
    };
    return fields;
}

const JsonFields<TextDef>& TextFields() {
    static const JsonFields<TextDef> fields = {
        Ignored<TextDef>("comment", kString),
        Member("term", &TextDef::term, kString),
        Member("value", &TextDef::value, kString),
        Member("size", &TextDef::size, kNumber),
        Named("style", &TextDef::style, kFontStyles),
        Member("color", &TextDef::color, kColor),
        Named("align", &TextDef::align, kAlignments),
        Member("wrap", &TextDef::wrap, kBool),
        Member("clipVertical", &TextDef::clipVertical, kBool),
        Member("lineSpacing", &TextDef::lineSpacing, kNumber),
        Member("bestFit", &TextDef::bestFit, kBool),
        Member("minSize", &TextDef::minSize, kNumber),
        Member("outline", &TextDef::outline, kNumber),
        Member("outlineColor", &TextDef::outlineColor, kColor),
        Member("raycast", &TextDef::raycast, kBool),
    };
    return fields;
}

const JsonFields<ButtonDef>& ButtonFields() {
    static const JsonFields<ButtonDef> fields = {
        Ignored<ButtonDef>("comment", kString),
        Member("target", &ButtonDef::target, kPath),
        Member("interactable", &ButtonDef::interactable, kBool),
    };
    return fields;
}

const JsonFields<SliderDef>& SliderFields() {
    static const JsonFields<SliderDef> fields = {
        Ignored<SliderDef>("comment", kString),
        Member("fill", &SliderDef::fill, kPath),
        Member("handle", &SliderDef::handle, kPath),
        Member("min", &SliderDef::min, kNumber),
        Member("max", &SliderDef::max, kNumber),
        Member("value", &SliderDef::value, kNumber),
        Member("wholeNumbers", &SliderDef::wholeNumbers, kBool),
        Member("interactable", &SliderDef::interactable, kBool),
    };
    return fields;
}

const JsonFields<ToggleDef>& ToggleFields() {
    static const JsonFields<ToggleDef> fields = {
        Ignored<ToggleDef>("comment", kString),
        Member("graphic", &ToggleDef::graphic, kPath),
        Member("target", &ToggleDef::target, kPath),
        Member("isOn", &ToggleDef::isOn, kBool),
        Member("interactable", &ToggleDef::interactable, kBool),
    };
    return fields;
}

const JsonFields<ScrollDef>& ScrollFields() {
    static const JsonFields<ScrollDef> fields = {
        Ignored<ScrollDef>("comment", kString),
        Member("content", &ScrollDef::content, kPath),
        Member("viewport", &ScrollDef::viewport, kPath),
        Member("inertia", &ScrollDef::inertia, kBool),
        Member("decelerationRate", &ScrollDef::decelerationRate, kNumber),
        Member("scrollSensitivity", &ScrollDef::scrollSensitivity, kNumber),
    };
    return fields;
}

const JsonFields<CanvasGroupDef>& CanvasGroupFields() {
    static const JsonFields<CanvasGroupDef> fields = {
        Ignored<CanvasGroupDef>("comment", kString),
        Member("alpha", &CanvasGroupDef::alpha, kNumber),
        Member("interactable", &CanvasGroupDef::interactable, kBool),
        Member("blocksRaycasts", &CanvasGroupDef::blocksRaycasts, kBool),
    };
    return fields;
}

const JsonFields<ClipDef>& ClipFields() {
    static const JsonFields<ClipDef> fields = {Ignored<ClipDef>("comment", kString)};
    return fields;
}

// The widget's own fields; its children are read apart, after the recipes are folded into them.
const JsonFields<WidgetDef>& WidgetFields() {
    static const JsonFields<WidgetDef> fields = {
        Member("name", &WidgetDef::name, kString),
        Ignored<WidgetDef>("recipe", kString),
        Ignored<WidgetDef>("comment", kString),
        Member("active", &WidgetDef::active, kBool),
        Part("rect", &WidgetDef::rect, RectFields()),
        Member("scale", &WidgetDef::scale, kScale),
        Member("rotation", &WidgetDef::rotation, kNumber),
        Part("image", &WidgetDef::image, ImageFields()),
        Part("text", &WidgetDef::text, TextFields()),
        Part("button", &WidgetDef::button, ButtonFields()),
        Part("slider", &WidgetDef::slider, SliderFields()),
        Part("toggle", &WidgetDef::toggle, ToggleFields()),
        Part("scroll", &WidgetDef::scroll, ScrollFields()),
        Part("canvasGroup", &WidgetDef::canvasGroup, CanvasGroupFields()),
        Part("clip", &WidgetDef::clip, ClipFields()),
    };
    return fields;
}

// A widget's fields (without children, as folded from its recipes) read through the tables.
WidgetDef BindWidget(const json& own, const std::string& shown) {
    const std::string text = own.dump();
    JsonCursor cursor(text);
    JsonIn in(cursor);
    const JsonPath root;
    WidgetDef def;
    ReadJsonFields(in, shown.empty() ? root : root.Member(shown), def, WidgetFields(), UnknownKeys::Reject);
    return def;
}

// What the fields of one widget must not say together.
void CheckTogether(const WidgetDef& def, const std::string& shown) {
    if (def.image && def.text) Fail(shown, "one widget draws an image or a text, not both; put the text in a child");
    if (def.rect) {
        const RectDef& rect = *def.rect;
        if (rect.stretch && (rect.anchor || rect.anchorMin || rect.anchorMax || rect.size || rect.position))
            Fail(shown, "\"stretch\" sets anchors, size and position; give it alone in rect");
        if (rect.anchor && (rect.anchorMin || rect.anchorMax))
            Fail(shown, "give \"anchor\" or \"anchorMin\"/\"anchorMax\", not both");
    }
    if (def.text && def.text->term && def.text->value) Fail(shown, "a text has a \"term\" or a \"value\", not both");
    const int controls = def.button.has_value() + def.slider.has_value() + def.toggle.has_value();
    if (controls > 1) Fail(shown, "one widget is one control: a button, a slider or a toggle");
}

class Reader {
public:
    explicit Reader(const json& recipes) : recipes_(recipes) {}

    LayoutNode Read(json widget) { return Node(Expand(std::move(widget), "", 0), "", true, 1); }

private:
    // Objects are merged key by key (the widget's value wins); children are matched by name, the
    // widget's own extra children coming after the recipe's.
    static json Merge(json out, const json& over) {
        for (auto it = over.begin(); it != over.end(); ++it) {
            if (it.key() == "children" && out.contains("children") && out["children"].is_array() && it->is_array()) {
                json merged = std::move(out["children"]);
                for (const json& child : *it) {
                    bool matched = false;
                    if (child.is_object() && child.contains("name"))
                        for (json& mine : merged)
                            if (mine.is_object() && mine.value("name", json()) == child["name"]) {
                                mine = Merge(std::move(mine), child);
                                matched = true;
                                break;
                            }
                    if (!matched) merged.push_back(child);
                }
                out["children"] = std::move(merged);
            } else if (it->is_object() && out.contains(it.key()) && out[it.key()].is_object()) {
                out[it.key()] = Merge(std::move(out[it.key()]), *it);
            } else {
                out[it.key()] = *it;
            }
        }
        return out;
    }

    // The widget with its recipe (and the recipe's own recipe) folded in. Widgets are moved down
    // the tree, not copied: a copy at every level would copy all below it again.
    json Expand(json widget, const std::string& where, int depth) {
        if (!widget.is_object()) Fail(where, "a widget must be an object");
        if (!widget.contains("recipe")) return widget;
        if (!widget["recipe"].is_string()) Fail(where, "\"recipe\" must be a string");
        const std::string name = widget["recipe"].get<std::string>();
        if (depth > 8) Fail(where, "recipes nest more than 8 deep (a recipe that uses itself?)");
        if (!recipes_.contains(name)) Fail(where, "unknown recipe \"" + name + "\"");
        widget.erase("recipe");
        return Merge(Expand(recipes_[name], where, depth + 1), widget);
    }

    // Paths start below the root, so "Panel/Text" names the same widget in every page.
    LayoutNode Node(json widget, const std::string& parentPath, bool isRoot, int depth) {
        const std::string prefix = parentPath.empty() ? "" : parentPath + "/";
        const std::string shown =
            widget.contains("name") && widget["name"].is_string() ? prefix + widget["name"].get<std::string>() : prefix + "?";
        // Recipes can nest widgets where the file does not (a recipe whose child uses it).
        if (depth > kMaxWidgetDepth)
            Fail(shown, "widgets nest more than " + std::to_string(kMaxWidgetDepth) + " deep (a recipe that holds itself?)");
        if (++widgets_ > kMaxWidgets) Fail(shown, "the page has more than " + std::to_string(kMaxWidgets) + " widgets");
        if (!widget.contains("name") || !widget["name"].is_string() || widget["name"].get<std::string>().empty())
            Fail(shown, "a widget needs a \"name\"");
        if (widget["name"].get<std::string>().find('/') != std::string::npos) Fail(shown, "a name may not hold '/'");

        json children = json::array();
        if (widget.contains("children")) {
            if (!widget["children"].is_array()) {
                const JsonPath root;
                JsonIn::Fail(root.Member(shown).Member("children"), JsonProblem::WrongKind, "a list",
                             widget["children"].dump());
            }
            children = std::move(widget["children"]);
            widget.erase("children");
        }
        LayoutNode node;
        node.def = BindWidget(widget, shown);
        CheckTogether(node.def, shown);
        node.name = node.def.name;
        node.path = isRoot ? "" : shown;
        for (json& child : children) {
            const bool named = child.is_object() && child.contains("name") && child["name"].is_string();
            const std::string where =
                (node.path.empty() ? "" : node.path + "/") + (named ? child["name"].get<std::string>() : "?");
            node.children.push_back(Node(Expand(std::move(child), where, 0), node.path, false, depth + 1));
        }
        return node;
    }

    const json& recipes_;
    int widgets_ = 0;
};

// Paths a control names (its target, fill, content) must lead to a widget below it.
void CheckPaths(const LayoutNode& node) {
    const WidgetDef& d = node.def;
    struct Link {
        const char* part;
        const char* field;
        const std::optional<std::string>* path;
        bool needsGraphic;
    };
    const std::optional<std::string> none;
    const std::vector<Link> paths = {
        {"button", "target", d.button ? &d.button->target : &none, true},
        {"slider", "fill", d.slider ? &d.slider->fill : &none, false},
        {"slider", "handle", d.slider ? &d.slider->handle : &none, false},
        {"toggle", "graphic", d.toggle ? &d.toggle->graphic : &none, true},
        {"toggle", "target", d.toggle ? &d.toggle->target : &none, true},
        {"scroll", "content", d.scroll ? &d.scroll->content : &none, false},
        {"scroll", "viewport", d.scroll ? &d.scroll->viewport : &none, false},
    };
    const std::string shown = node.path.empty() ? node.name : node.path;
    for (const Link& p : paths) {
        if (!*p.path) continue;
        const std::string& target = **p.path;
        const LayoutNode* found = node.Descendant(target);
        const std::string what = std::string(p.part) + " " + p.field + " \"" + target + "\"";
        if (!found) Fail(shown, what + " is no widget below it");
        if (p.needsGraphic && !found->def.image && !found->def.text) Fail(shown, what + " draws nothing");
    }
    if (d.button && !d.button->target && !d.image && !d.text)
        Fail(shown, "a button needs an image or a text of its own, or a \"target\" below it");
    for (const LayoutNode& child : node.children) CheckPaths(child);
}

// Read without recursion and refused past the depth limit as it is read: merging, binding or
// freeing a tree thousands of levels deep would overflow the stack.
json ParseJson(std::string_view text, const std::string& what) {
    try {
        JsonCursor cursor(text);
        JsonIn in(cursor);
        json tree = in.Tree(JsonPath{}, kMaxValueDepth);
        cursor.ExpectEnd();
        return tree;
    } catch (const JsonSyntaxError& e) {
        Fail("", what + " is not valid JSON: " + e.what());
    } catch (JsonBindError& e) {
        e.found = what + " " + e.found;
        throw;
    }
}

// The recipes by name, from the recipes file's text (empty: none).
json ParseRecipes(std::string_view text) {
    if (text.empty()) return json::object();
    json file = ParseJson(text, "the recipes file");
    if (!file.is_object()) Fail("", "the recipes file must be an object");
    for (auto it = file.begin(); it != file.end(); ++it)
        if (it.key() != "comment" && it.key() != "recipes") Fail("", "unknown field \"" + it.key() + "\" in the recipes file");
    if (!file.contains("recipes")) return json::object();
    if (!file["recipes"].is_object()) Fail("", "\"recipes\" must be an object");
    return std::move(file["recipes"]);
}

LayoutFile FileOf(const std::string& page, std::string_view layoutText, const json& recipes) {
    json root = ParseJson(layoutText, "the layout");
    if (!root.is_object()) Fail("", "the layout must be one widget (an object)");
    LayoutFile file{page, Reader(recipes).Read(std::move(root))};
    CheckPaths(file.root);
    return file;
}

// What was read this run, by path: the start-up check and the build read every page, and every
// page reads the recipes. Only what loaded is kept; a broken file is read again and refused again.
struct ReadFiles {
    std::map<std::string, json> recipes;
    std::map<std::string, std::shared_ptr<const LayoutFile>> layouts;
};

ReadFiles& Read() {
    static ReadFiles files;
    return files;
}

std::string ReadText(const std::string& page, const std::string& path) {
    std::string text, why;
    if (!engine::ReadRegularFile(path, text, why)) throw LayoutError(page, "", why);
    return text;
}

}  // namespace

bool LayoutNode::Has(std::string_view part) const {
    if (part == "image") return def.image.has_value();
    if (part == "text") return def.text.has_value();
    if (part == "button") return def.button.has_value();
    if (part == "slider") return def.slider.has_value();
    if (part == "toggle") return def.toggle.has_value();
    if (part == "scroll") return def.scroll.has_value();
    if (part == "canvasGroup") return def.canvasGroup.has_value();
    if (part == "clip") return def.clip.has_value();
    if (part == "rect") return def.rect.has_value();
    return false;
}

// Follows a path one child at a time from this node. Unlike Layout::Find it needs every step:
// "Text" does not find "Panel/Text".
const LayoutNode* LayoutNode::Descendant(const std::string& relativePath) const {
    const LayoutNode* node = this;
    std::size_t start = 0;
    // With "Panel/Text" the first round takes "Panel" and sets start to 6, the second takes "Text"
    // and returns it. The test allows start to equal the length, so "Panel/" looks for a child
    // with an empty name and gives nothing.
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
    ReadFiles& read = Read();
    const std::string path = LayoutPath(page);
    if (auto it = read.layouts.find(path); it != read.layouts.end()) return *it->second;
    const std::string layout = ReadText(page, path);
    const std::string recipesPath = RecipesPath();
    try {
        auto recipes = read.recipes.find(recipesPath);
        if (recipes == read.recipes.end())
            recipes = read.recipes.emplace(recipesPath, ParseRecipes(ReadText(page, recipesPath))).first;
        auto file = std::make_shared<const LayoutFile>(FileOf(page, layout, recipes->second));
        read.layouts.emplace(path, file);
        return *file;
    } catch (const JsonBindError& e) {
        throw LayoutError(Spell(e, LayoutWording(page)));
    }
}

void ForgetReadLayouts() { Read() = ReadFiles{}; }

Loaded<LayoutFile> ParseLayout(const std::string& page, std::string_view layoutText, std::string_view recipesText) {
    try {
        return Loaded<LayoutFile>::Ok(FileOf(page, layoutText, ParseRecipes(recipesText)));
    } catch (const JsonBindError& e) {
        return Loaded<LayoutFile>::Fail(Spell(e, LayoutWording(page)));
    }
}

}  // namespace engine::ui
