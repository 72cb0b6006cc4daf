/*
 * Builds the game objects of a layout that has already been read and checked, then returns them as
 * a bound-ready Layout. Builder::Make works down the tree: it creates an object, adds what the
 * widget draws, places it, builds the children, and only then adds controls, which look up widgets
 * below them. Two records grow along the way, a depth-first list for Layout and a map from node to
 * object for those lookups. JSON values are read without further checks, so the tree must come
 * from ReadLayout or ParseLayout. Keys absent from the file get a default here or keep the
 * component's own.
 */
#include "engine/ui/LayoutBuilder.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

namespace engine::ui {
namespace {

using nlohmann::json;

Vec2 V2(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }
// Alpha is optional: [1, 0, 0] is opaque red.
Color Col(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f}; }

// The list of names must not be empty, as its first entry doubles as the return value after the
// loop. It should hold each name that the file reader's schema accepts for the field.
template <typename E>
E Named(const json& v, std::initializer_list<std::pair<const char*, E>> names) {
    for (const auto& [name, value] : names)
        if (v.get<std::string>() == name) return value;
    return names.begin()->second;  // the file was checked; never reached
}

class Builder {
public:
    explicit Builder(const LayoutContext& context) : context_(context) {}

    // Makes the widget and everything below it. The order of the steps matters: later ones read
    // what earlier ones set.
    GameObject* Make(const LayoutNode& node, GameObject* parent, bool isRoot) {
        GameObject* go = CreateObject(node.name, parent);
        // Recorded before the children are made, which keeps the list parent first as Layout
        // expects.
        objects_.push_back(go);
        made_[&node] = go;
        // Switched off before any component or child is added, so the whole page is assembled
        // under an inactive root.
        if (isRoot) go->SetActive(false);
        if (node.Has("canvasGroup")) MakeCanvasGroup(go, node.def["canvasGroup"]);
        // Comes before the placing below: MakeImage sets the rectangle to the sprite's size, and
        // Place keeps that size when the file gives none.
        if (node.Has("image")) MakeImage(go, node.def["image"]);
        if (node.Has("text")) MakeText(go, node.def["text"]);
        if (node.Has("clip")) go->AddComponent<RectMask2D>();
        // The root of a page covers its parent unless it says otherwise.
        if (node.Has("rect")) Place(Rect(go), node.def["rect"]);
        else if (isRoot) Rect(go)->StretchToParent();
        if (node.Has("scale")) {
            // A single number scales both axes alike: 2 means the same as [2, 2]. The z scale
            // stays 1.
            const json& s = node.def["scale"];
            const Vec2 v = s.is_number() ? Vec2{s.get<float>(), s.get<float>()} : V2(s);
            go->transform()->setLocalScale({v.x, v.y, 1});
        }
        if (node.Has("rotation")) go->transform()->setLocalEulerAngles({0, 0, node.def["rotation"].get<float>()});

        for (const LayoutNode& child : node.children) Make(child, go, false);
        // Controls name widgets below them, so they are made once the children exist.
        if (node.Has("button")) MakeButton(go, node);
        if (node.Has("slider")) MakeSlider(go, node);
        if (node.Has("toggle")) MakeToggle(go, node);
        if (node.Has("scroll")) MakeScroll(go, node);
        // Done last, after the children and controls exist. For the root the "active" field has no
        // effect here, since the root is handed back inactive in any case.
        if (!isRoot && !node.def.value("active", true)) go->SetActive(false);
        return go;
    }

    // Public because BuildLayout moves the finished list out into the Layout.
    std::vector<GameObject*> objects_;

private:
    // The object built for the widget at a path below node (checked to exist when read).
    GameObject* Below(const LayoutNode& node, const std::string& path) const {
        // Gives an object only once the children have been made. For a button at "Panel/Ok" the
        // path "Icon" leads to "Panel/Ok/Icon". A path that leads nowhere looks up a null node,
        // which is never in the map, and so yields nothing.
        auto it = made_.find(node.Descendant(path));
        return it == made_.end() ? nullptr : it->second;
    }

    static Graphic* GraphicOf(GameObject* go) { return go ? go->GetComponent<Graphic>() : nullptr; }

    // Applies the "rect" part. Keys that are left out keep the value the rectangle already has.
    void Place(RectTransform* rt, const json& r) {
        // The reader refuses anchors, size and position next to "stretch", so only the pivot is
        // left to apply before returning.
        if (r.contains("stretch")) {
            const json& s = r["stretch"];
            if (s.is_boolean()) rt->StretchToParent();
            else rt->StretchToParent(s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>());
            if (r.contains("pivot")) rt->setPivot(V2(r["pivot"]));
            return;
        }
        // Everything is read before anything is set, so a value missing from the file is the one
        // the rectangle had on entry and not one changed by a setter below.
        Vec2 min = rt->anchorMin(), max = rt->anchorMax();
        // "anchor" puts both corners on one point; "anchorMin" and "anchorMax" move them apart.
        // The reader refuses a mix of the two forms.
        if (r.contains("anchor")) min = max = V2(r["anchor"]);
        if (r.contains("anchorMin")) min = V2(r["anchorMin"]);
        if (r.contains("anchorMax")) max = V2(r["anchorMax"]);
        const Vec2 pivot = r.contains("pivot") ? V2(r["pivot"]) : rt->pivot();
        const Vec2 size = r.contains("size") ? V2(r["size"]) : rt->sizeDelta();
        const Vec2 position = r.contains("position") ? V2(r["position"]) : rt->anchoredPosition();
        // Place takes a single anchor point. Anchors [0, 0] and [1, 0] differ in x, so that
        // rectangle goes through the separate setters, and its "size" is then a size delta against
        // the anchored span.
        if (min.x == max.x && min.y == max.y) {
            rt->Place(min, pivot, position, size);
        } else {
            rt->setAnchors(min, max);
            rt->setPivot(pivot);
            rt->setSizeDelta(size);
            rt->setAnchoredPosition(position);
        }
    }

    void MakeImage(GameObject* go, const json& def) {
        auto* image = go->AddComponent<Image>();
        // An empty name counts as no sprite at all: no lookup is made and the image is a plain
        // rectangle, white unless "color" is given.
        const std::string name = def.value("sprite", "");
        const Sprite* sprite = nullptr;
        if (!name.empty()) sprite = context_.sprite ? context_.sprite(name) : Sprites::Get(name);
        image->sprite = sprite;
        // A missing sprite shows its fallback colour; a found one its own colours.
        if (def.contains("color")) image->color = Col(def["color"]);
        else if (!name.empty() && !sprite) image->color = def.contains("fallback") ? Col(def["fallback"]) : Color::Clear();
        else image->color = Color::White();
        // Needs the sprite to be assigned already. It also joins the anchors in one point, which
        // is where Place starts from when the file names no anchors.
        if (sprite) image->SetNativeSize();
        if (def.contains("type"))
            image->type = Named<ImageType>(def["type"], {{"Simple", ImageType::Simple},
                                                         {"Sliced", ImageType::Sliced},
                                                         {"Tiled", ImageType::Tiled},
                                                         {"Filled", ImageType::Filled}});
        else image->type = sprite && !sprite->border.empty() ? ImageType::Sliced : ImageType::Simple;
        image->preserveAspect = def.value("preserveAspect", false);
        // Images take part in pointer tests unless told otherwise, while texts below default to
        // false, so a label does not cover the button behind it.
        image->raycastTarget = def.value("raycast", true);
        if (def.contains("fillMethod"))
            image->fillMethod = Named<FillMethod>(def["fillMethod"], {{"Horizontal", FillMethod::Horizontal},
                                                                      {"Vertical", FillMethod::Vertical},
                                                                      {"Radial360", FillMethod::Radial360}});
        image->fillOrigin = def.value("fillOrigin", 0);
        image->fillAmount = def.value("fillAmount", 1.0f);
        image->fillClockwise = def.value("fillClockwise", true);
        image->fillCenter = def.value("fillCenter", true);
    }

    void MakeText(GameObject* go, const json& def) {
        auto* text = go->AddComponent<Text>();
        if (def.contains("term")) {
            const std::string key = def["term"].get<std::string>();
            // The term is turned into text once, here, and only the result is handed to the Text.
            // Without a term function the key itself is shown, which makes an unconnected term
            // easy to spot.
            text->text = context_.term ? context_.term(key) : key;
        } else {
            text->text = def.value("value", "");
        }
        text->fontSize = def.value("size", 32.0f);
        text->color = def.contains("color") ? Col(def["color"]) : Color::White();
        if (def.contains("style")) text->fontStyle = Named<FontStyle>(def["style"], {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
        if (def.contains("align"))
            text->alignment = Named<TextAnchor>(
                def["align"], {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
        text->horizontalOverflow = def.value("wrap", true) ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        text->verticalOverflow = def.value("clipVertical", false) ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow;
        text->lineSpacing = def.value("lineSpacing", 1.0f);
        text->resizeTextForBestFit = def.value("bestFit", false);
        // The smallest size defaults to half the font size, 16 for a text of 32, so fontSize has
        // to be set first. With neither key in the file the Text keeps its own minimum.
        if (text->resizeTextForBestFit || def.contains("minSize"))
            text->resizeTextMinSize = def.value("minSize", text->fontSize * 0.5f);
        text->outlineWidth = def.value("outline", 0.0f);
        if (def.contains("outlineColor")) text->outlineColor = Col(def["outlineColor"]);
        text->raycastTarget = def.value("raycast", false);
    }

    void MakeCanvasGroup(GameObject* go, const json& def) {
        auto* group = go->AddComponent<CanvasGroup>();
        group->alpha = def.value("alpha", 1.0f);
        group->interactable = def.value("interactable", true);
        group->blocksRaycasts = def.value("blocksRaycasts", true);
    }

    void MakeButton(GameObject* go, const LayoutNode& node) {
        const json& def = node.def["button"];
        auto* button = go->AddComponent<Button>();
        // The reader has made sure that a button either draws something itself or names a target
        // that does, so a graphic is found here.
        button->targetGraphic = def.contains("target") ? GraphicOf(Below(node, def["target"].get<std::string>()))
                                                        : GraphicOf(go);
        // Passed on only when the file has it; otherwise the Button's own default stands.
        if (def.contains("interactable")) button->setInteractable(def["interactable"].get<bool>());
    }

    void MakeSlider(GameObject* go, const LayoutNode& node) {
        const json& def = node.def["slider"];
        auto* slider = go->AddComponent<Slider>();
        // Fill and handle need only a rectangle, so unlike a button's target they may be widgets
        // that draw nothing.
        if (def.contains("fill")) slider->fillRect = Rect(Below(node, def["fill"].get<std::string>()));
        if (def.contains("handle")) slider->handleRect = Rect(Below(node, def["handle"].get<std::string>()));
        slider->minValue = def.value("min", 0.0f);
        slider->maxValue = def.value("max", 1.0f);
        slider->wholeNumbers = def.value("wholeNumbers", false);
        if (def.contains("interactable")) slider->setInteractable(def["interactable"].get<bool>());
        // Set last, when the range, the whole-number rule and both rectangles are in place.
        if (def.contains("value")) slider->SetValueWithoutNotify(def["value"].get<float>());
    }

    void MakeToggle(GameObject* go, const LayoutNode& node) {
        const json& def = node.def["toggle"];
        auto* toggle = go->AddComponent<Toggle>();
        // A toggle with neither a target nor a graphic of its own is accepted by the reader, so
        // this can be null.
        toggle->targetGraphic = def.contains("target") ? GraphicOf(Below(node, def["target"].get<std::string>()))
                                                        : GraphicOf(go);
        if (def.contains("graphic")) toggle->graphic = GraphicOf(Below(node, def["graphic"].get<std::string>()));
        if (def.contains("interactable")) toggle->setInteractable(def["interactable"].get<bool>());
        // Called even without "isOn", so a toggle starts off by default. It follows the graphic,
        // which has to be known when the state is set.
        toggle->SetIsOnWithoutNotify(def.value("isOn", false));
    }

    void MakeScroll(GameObject* go, const LayoutNode& node) {
        const json& def = node.def["scroll"];
        auto* scroll = go->AddComponent<ScrollRect>();
        // Content and viewport are rectangles below this widget; either may be left out, which
        // leaves the ScrollRect's own value.
        if (def.contains("content")) scroll->content = Rect(Below(node, def["content"].get<std::string>()));
        if (def.contains("viewport")) scroll->viewport = Rect(Below(node, def["viewport"].get<std::string>()));
        scroll->inertia = def.value("inertia", true);
        if (def.contains("decelerationRate")) scroll->decelerationRate = def["decelerationRate"].get<float>();
        if (def.contains("scrollSensitivity")) scroll->scrollSensitivity = def["scrollSensitivity"].get<float>();
    }

    // A reference, not a copy: the context must outlive the Builder, which BuildLayout ensures by
    // keeping the Builder local.
    const LayoutContext& context_;
    // Keyed by node address, so lookups work only with nodes of the very tree that Make was given.
    std::unordered_map<const LayoutNode*, GameObject*> made_;
};

}  // namespace

Layout BuildLayout(const LayoutFile& file, GameObject* parent, const LayoutContext& context) {
    // The Layout keeps pointers into the tree, so it needs a copy that lives as long as it does.
    // The objects are built from this copy too, because a node in the caller's file has another
    // address.
    auto shared = std::make_shared<const LayoutFile>(file);
    Builder builder(context);
    builder.Make(shared->root, parent, true);
    return Layout(shared, std::move(builder.objects_));
}

Layout LoadLayout(const std::string& page, GameObject* parent, const LayoutContext& context) {
    // Reading comes first and throws on a bad file, so in that case nothing has been added under
    // the parent.
    return BuildLayout(ReadLayout(page), parent, context);
}

}  // namespace engine::ui
