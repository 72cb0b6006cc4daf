/*
 * Pairs each node of a layout file with the object built for it, or with nothing when dry, and
 * looks widgets up by name for binding. Both constructors flatten the tree in the same depth-first
 * order, which is what lets a node and an object share an index. Bind goes through Find to one
 * widget, Check confirms the part, and Part then fetches the component from the object. Every
 * failed lookup throws LayoutError, dry or built.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// Parent first, then its children in file order. Builder::Make records its objects in this same
// order, so a change to one needs the same change in the other.
void Collect(const LayoutNode& node, std::vector<const LayoutNode*>& out) {
    out.push_back(&node);
    for (const LayoutNode& child : node.children) Collect(child, out);
}

// "Image Button", "Text", "plain object": what a widget is, for the message of a wrong bind.
std::string Describe(const LayoutNode& node) {
    static const std::vector<std::pair<const char*, const char*>> parts = {
        {"image", "Image"}, {"text", "Text"},         {"button", "Button"},          {"slider", "Slider"},
        {"toggle", "Toggle"}, {"scroll", "ScrollRect"}, {"canvasGroup", "CanvasGroup"}};
    std::string out;
    for (const auto& [key, name] : parts)
        if (node.Has(key)) out += (out.empty() ? "" : " ") + std::string(name);
    return out.empty() ? "plain object" : out;
}

bool HasPart(const LayoutNode& node, const char* part) {
    // Must come before the comparison below: a std::string cannot be made from a null pointer.
    if (!part) return true;
    if (std::string(part) == "image|text") return node.Has("image") || node.Has("text");
    return node.Has(part);
}

}  // namespace

// The file moves to shared storage before its nodes are collected, so the node pointers in
// widgets_ stay valid when the Layout is copied or moved.
Layout::Layout(LayoutFile file) : file_(std::make_shared<const LayoutFile>(std::move(file))) {
    std::vector<const LayoutNode*> nodes;
    Collect(file_->root, nodes);
    for (const LayoutNode* node : nodes) widgets_.push_back({node, nullptr});
}

Layout::Layout(std::shared_ptr<const LayoutFile> file, std::vector<GameObject*> objects) : file_(std::move(file)) {
    std::vector<const LayoutNode*> nodes;
    Collect(file_->root, nodes);
    // Only the counts are compared; the pairing itself rests on the caller keeping the depth-first
    // order.
    if (nodes.size() != objects.size())
        throw LayoutError(file_->page, "", "built " + std::to_string(objects.size()) + " objects for " +
                                               std::to_string(nodes.size()) + " widgets");
    for (std::size_t i = 0; i < nodes.size(); ++i) widgets_.push_back({nodes[i], objects[i]});
    root_ = objects.empty() ? nullptr : objects.front();
}

const Layout::Widget& Layout::Find(const std::string& name, const char* part, const char* what) const {
    // A name matches the end of a widget's path: "Text" any text, "AccelerateButton/Text" only
    // that button's label.
    auto matches = [&name](const std::string& path) {
        // "Text" matches "Panel/Text" but not "Panel/HintText", because the character before the
        // match must be a slash. The size test comes first so that the subtractions cannot wrap
        // around.
        return path == name ||
               (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                path[path.size() - name.size() - 1] == '/');
    };
    std::vector<const Widget*> found;
    // The root is left out, since its path is empty; BindRoot reaches it instead.
    for (const Widget& w : widgets_)
        if (w.node != &file_->root && matches(w.node->path)) found.push_back(&w);
    if (found.empty()) throw LayoutError(page(), name, "no such widget in the layout");
    if (found.size() > 1) {
        std::string all;
        for (const Widget* w : found) all += (all.empty() ? "" : ", ") + w->node->path;
        throw LayoutError(page(), name, "the name is not unique (" + all + "); bind it by its path");
    }
    return Check(*found.front(), part, what);
}

const Layout::Widget& Layout::Check(const Widget& widget, const char* part, const char* what) const {
    const LayoutNode& node = *widget.node;
    // The root has no path, so the message falls back to its name.
    if (!HasPart(node, part))
        throw LayoutError(page(), node.path.empty() ? node.name : node.path,
                          "is " + Describe(node) + ", not " + std::string(what));
    return widget;
}

template <> GameObject* Layout::Part<GameObject>(GameObject* object) { return object; }
template <> Transform* Layout::Part<Transform>(GameObject* object) { return object->transform(); }
template <> RectTransform* Layout::Part<RectTransform>(GameObject* object) { return AsRect(object->transform()); }
template <> Image* Layout::Part<Image>(GameObject* object) { return object->GetComponent<Image>(); }
template <> Text* Layout::Part<Text>(GameObject* object) { return object->GetComponent<Text>(); }
// Finds an Image or a Text through their common base. The file reader refuses a widget with both,
// so there is one candidate at most.
template <> Graphic* Layout::Part<Graphic>(GameObject* object) { return object->GetComponent<Graphic>(); }
template <> Button* Layout::Part<Button>(GameObject* object) { return object->GetComponent<Button>(); }
template <> Slider* Layout::Part<Slider>(GameObject* object) { return object->GetComponent<Slider>(); }
template <> Toggle* Layout::Part<Toggle>(GameObject* object) { return object->GetComponent<Toggle>(); }
template <> ScrollRect* Layout::Part<ScrollRect>(GameObject* object) { return object->GetComponent<ScrollRect>(); }
template <> CanvasGroup* Layout::Part<CanvasGroup>(GameObject* object) { return object->GetComponent<CanvasGroup>(); }

}  // namespace engine::ui
