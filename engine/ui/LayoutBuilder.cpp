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

class Builder {
public:
    explicit Builder(const LayoutContext& context) : context_(context) {}

    GameObject* Make(const LayoutNode& node, GameObject* parent, bool isRoot) {
        const WidgetDef& def = node.def;
        GameObject* go = CreateObject(node.name, parent);
        objects_.push_back(go);
        made_[&node] = go;
        if (isRoot) go->SetActive(false);
        if (def.canvasGroup) MakeCanvasGroup(go, *def.canvasGroup);
        if (def.image) MakeImage(go, *def.image);
        if (def.text) MakeText(go, *def.text);
        if (def.clip) go->AddComponent<RectMask2D>();
        // The root of a page covers its parent unless it says otherwise.
        if (def.rect) Place(Rect(go), *def.rect);
        else if (isRoot) Rect(go)->StretchToParent();
        if (def.scale) go->transform()->setLocalScale({def.scale->x, def.scale->y, 1});
        if (def.rotation) go->transform()->setLocalEulerAngles({0, 0, *def.rotation});

        for (const LayoutNode& child : node.children) Make(child, go, false);
        // Controls name widgets below them, so they are made once the children exist.
        if (def.button) MakeButton(go, node, *def.button);
        if (def.slider) MakeSlider(go, node, *def.slider);
        if (def.toggle) MakeToggle(go, node, *def.toggle);
        if (def.scroll) MakeScroll(go, node, *def.scroll);
        if (!isRoot && !def.active) go->SetActive(false);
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

    void Place(RectTransform* rt, const RectDef& r) {
        if (r.stretch) {
            const RectDef::Stretch& s = *r.stretch;
            if (!s.margins) rt->StretchToParent();
            else rt->StretchToParent(s.left, s.bottom, s.right, s.top);
            if (r.pivot) rt->setPivot(*r.pivot);
            return;
        }
        Vec2 min = rt->anchorMin(), max = rt->anchorMax();
        if (r.anchor) min = max = *r.anchor;
        if (r.anchorMin) min = *r.anchorMin;
        if (r.anchorMax) max = *r.anchorMax;
        const Vec2 pivot = r.pivot.value_or(rt->pivot());
        const Vec2 size = r.size.value_or(rt->sizeDelta());
        const Vec2 position = r.position.value_or(rt->anchoredPosition());
        if (min.x == max.x && min.y == max.y) {
            rt->Place(min, pivot, position, size);
        } else {
            rt->setAnchors(min, max);
            rt->setPivot(pivot);
            rt->setSizeDelta(size);
            rt->setAnchoredPosition(position);
        }
    }

    void MakeImage(GameObject* go, const ImageDef& def) {
        auto* image = go->AddComponent<Image>();
        const Sprite* sprite = nullptr;
        if (!def.sprite.empty()) sprite = context_.sprite ? context_.sprite(def.sprite) : Sprites::Get(def.sprite);
        image->sprite = sprite;
        // A missing sprite shows its fallback colour; a found one its own colours.
        if (def.color) image->color = *def.color;
        else if (!def.sprite.empty() && !sprite) image->color = def.fallback.value_or(Color::Clear());
        else image->color = Color::White();
        if (sprite) image->SetNativeSize();
        if (def.type) image->type = *def.type;
        else image->type = sprite && !sprite->border.empty() ? ImageType::Sliced : ImageType::Simple;
        image->preserveAspect = def.preserveAspect;
        image->raycastTarget = def.raycast;
        if (def.fillMethod) image->fillMethod = *def.fillMethod;
        image->fillOrigin = def.fillOrigin;
        image->fillAmount = def.fillAmount;
        image->fillClockwise = def.fillClockwise;
        image->fillCenter = def.fillCenter;
    }

    void MakeText(GameObject* go, const TextDef& def) {
        auto* text = go->AddComponent<Text>();
        if (def.term) text->text = context_.term ? context_.term(*def.term) : *def.term;
        else text->text = def.value.value_or("");
        text->fontSize = def.size;
        text->color = def.color.value_or(Color::White());
        if (def.style) text->fontStyle = *def.style;
        if (def.align) text->alignment = *def.align;
        text->horizontalOverflow = def.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        text->verticalOverflow = def.clipVertical ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow;
        text->lineSpacing = def.lineSpacing;
        text->resizeTextForBestFit = def.bestFit;
        if (def.bestFit || def.minSize) text->resizeTextMinSize = def.minSize.value_or(text->fontSize * 0.5f);
        text->outlineWidth = def.outline;
        if (def.outlineColor) text->outlineColor = *def.outlineColor;
        text->raycastTarget = def.raycast;
    }

    void MakeCanvasGroup(GameObject* go, const CanvasGroupDef& def) {
        auto* group = go->AddComponent<CanvasGroup>();
        group->alpha = def.alpha;
        group->interactable = def.interactable;
        group->blocksRaycasts = def.blocksRaycasts;
    }

    void MakeButton(GameObject* go, const LayoutNode& node, const ButtonDef& def) {
        auto* button = go->AddComponent<Button>();
        button->targetGraphic = def.target ? GraphicOf(Below(node, *def.target)) : GraphicOf(go);
        if (def.interactable) button->setInteractable(*def.interactable);
    }

    void MakeSlider(GameObject* go, const LayoutNode& node, const SliderDef& def) {
        auto* slider = go->AddComponent<Slider>();
        if (def.fill) slider->fillRect = Rect(Below(node, *def.fill));
        if (def.handle) slider->handleRect = Rect(Below(node, *def.handle));
        slider->minValue = def.min;
        slider->maxValue = def.max;
        slider->wholeNumbers = def.wholeNumbers;
        if (def.interactable) slider->setInteractable(*def.interactable);
        if (def.value) slider->SetValueWithoutNotify(*def.value);
    }

    void MakeToggle(GameObject* go, const LayoutNode& node, const ToggleDef& def) {
        auto* toggle = go->AddComponent<Toggle>();
        toggle->targetGraphic = def.target ? GraphicOf(Below(node, *def.target)) : GraphicOf(go);
        if (def.graphic) toggle->graphic = GraphicOf(Below(node, *def.graphic));
        if (def.interactable) toggle->setInteractable(*def.interactable);
        toggle->SetIsOnWithoutNotify(def.isOn);
    }

    void MakeScroll(GameObject* go, const LayoutNode& node, const ScrollDef& def) {
        auto* scroll = go->AddComponent<ScrollRect>();
        if (def.content) scroll->content = Rect(Below(node, *def.content));
        if (def.viewport) scroll->viewport = Rect(Below(node, *def.viewport));
        scroll->inertia = def.inertia;
        if (def.decelerationRate) scroll->decelerationRate = *def.decelerationRate;
        if (def.scrollSensitivity) scroll->scrollSensitivity = *def.scrollSensitivity;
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
