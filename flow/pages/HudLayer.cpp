#include "flow/pages/HudLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "board/BoardFit.h"
#include "flow/HudScale.h"

void HudLayer::Capture() {
    // The authored layout, once: every widget under the root, shown or not.
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        for (int i = 0; i < t->childCount(); ++i) {
            engine::Transform* child = t->GetChild(i);
            if (auto* rect = engine::AsRect(child)) nodes_.push_back({rect, rect->anchoredPosition(), rect->sizeDelta()});
            if (auto* text = child->gameObject()->GetComponent<engine::Text>())
                labels_.push_back({text, text->fontSize, text->resizeTextMinSize, text->outlineWidth});
            if (auto* image = child->gameObject()->GetComponent<engine::Image>()) pictures_.push_back({image, image->pixelsPerUnitMultiplier});
            walk(child);
        }
    };
    walk(transform());
    captured_ = true;
}

void HudLayer::Apply() {
    const engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<engine::Canvas>();
    const float base = canvas ? canvas->scaleFactor() : 1.0f;
    const float k = base > 0 ? std::max(1.0f, HudScale::Factor() / base) : 1.0f;
    if (!captured_) Capture();
    const float room = RoomAt(k);
    const bool roomChanged = !narrowPlaces_.empty() && std::fabs(room - appliedRoom_) > 0.5f;
    if (std::fabs(k - applied_) < 1e-4f && !roomChanged) return;
    applied_ = k;
    appliedRoom_ = room;
    for (const Node& n : nodes_) {
        n.rect->setAnchoredPosition(PositionOf(n) * k);
        n.rect->setSizeDelta(n.size * k);
    }
    for (const Label& l : labels_) {
        l.text->fontSize = l.size * k;
        l.text->resizeTextMinSize = l.minSize * k;
        l.text->outlineWidth = l.outline * k;
    }
    for (const Picture& p : pictures_) p.image->pixelsPerUnitMultiplier = p.pixelsPerUnit / k;
}

float HudLayer::RoomAt(float k) const {
    const auto* rect = engine::AsRect(transform());
    const float width = rect ? rect->rect().width / std::max(1e-3f, k) : 0.0f;
    return width - 2 * kHudColumn;
}

engine::Vec2 HudLayer::PositionOf(const Node& n) const {
    for (const NarrowPlace& p : narrowPlaces_)
        if (p.rect == n.rect && appliedRoom_ < p.width) return p.narrow;
    return n.position;
}

void HudLayer::PlaceWhenNarrow(engine::RectTransform* rect, engine::Vec2 narrow, float width) {
    if (!rect) return;
    if (!captured_) Capture();
    narrowPlaces_.push_back({rect, narrow, width});
    appliedRoom_ = -1.0f;  // placed at the next layout pass
}

void HudLayer::Place(engine::RectTransform* rect, engine::Vec2 position) {
    if (!rect) return;
    if (!captured_) Capture();
    for (Node& n : nodes_)
        if (n.rect == rect) n.position = position;
    for (const Node& n : nodes_)
        if (n.rect == rect) rect->setAnchoredPosition(PositionOf(n) * applied_);
}
