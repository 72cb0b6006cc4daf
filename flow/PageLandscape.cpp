#include "flow/PageLandscape.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kMaxGrowth = 1.6f;  // past this a page reads as shouting

std::optional<engine::Vec2> VecOf(const nlohmann::json& place, const char* key) {
    const auto it = place.find(key);
    if (it == place.end()) return std::nullopt;
    return engine::Vec2{(*it).at(0).get<float>(), (*it).at(1).get<float>()};
}

std::map<std::string, PageLandscape::Arrangement> ReadArrangements() {
    std::map<std::string, PageLandscape::Arrangement> out;
    const std::string path = engine::Paths::ContentPath() + "/ui/landscape.json";
    std::string text, why;
    if (!engine::ReadRegularFile(path, text, why)) return out;  // no wide arrangements: every page as authored
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        for (const auto& [layout, def] : doc.at("pages").items()) {
            PageLandscape::Arrangement a;
            a.room = VecOf(def, "room").value();
            if (def.contains("places"))
                for (const auto& [widget, place] : def.at("places").items()) {
                    PageLandscape::Place p;
                    p.position = VecOf(place, "position");
                    p.size = VecOf(place, "size");
                    if (place.contains("textSize")) p.textSize = place.at("textSize").get<float>();
                    a.places[widget] = p;
                }
            out[layout] = std::move(a);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(path + ": " + e.what());
        out.clear();
    }
    return out;
}

}  // namespace

const PageLandscape::Arrangement* PageLandscape::For(const std::string& layout) {
    static const std::map<std::string, Arrangement> all = ReadArrangements();
    const auto it = all.find(layout);
    return it == all.end() ? nullptr : &it->second;
}

PageLandscape* PageLandscape::Attach(engine::GameObject* root, const std::string& layout) {
    const Arrangement* arrangement = For(layout);
    if (!root || !arrangement) return nullptr;
    auto* self = root->AddComponent<PageLandscape>();
    self->arrangement_ = arrangement;
    return self;
}

// On an adopted part: tells the page to forget it when it goes.
class PageLandscapePart : public engine::Component {
public:
    std::shared_ptr<PageLandscape*> owner;
    void OnDestroy() override {
        if (owner && *owner) (*owner)->Forget(gameObject());
    }
};

void PageLandscape::Take(engine::Transform* t, const std::string& path, const engine::GameObject* part, bool keepPlace) {
    if (!part) taken_.push_back(path);
    const auto place = arrangement_->places.find(path);
    const PageLandscape::Place* p = place == arrangement_->places.end() ? nullptr : &place->second;
    if (auto* rect = engine::AsRect(t)) {
        const engine::Vec2 pos = rect->anchoredPosition(), size = rect->sizeDelta();
        nodes_.push_back({rect, pos, size, p && p->position ? *p->position : pos, p && p->size ? *p->size : size, keepPlace, part});
    }
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) {
        const float wideSize = p && p->textSize ? *p->textSize : text->fontSize;
        labels_.push_back({text, text->fontSize, text->resizeTextMinSize, text->outlineWidth, wideSize, part});
    }
    if (auto* image = t->gameObject()->GetComponent<engine::Image>()) pictures_.push_back({image, image->pixelsPerUnitMultiplier, part});
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        Take(child, path.empty() ? child->gameObject()->name() : path + "/" + child->gameObject()->name(), part, false);
    }
}

void PageLandscape::Capture() {
    if (captured_ || !arrangement_) return;
    captured_ = true;
    room_ = arrangement_->room;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        Take(child, child->gameObject()->name(), nullptr, false);
    }
}

void PageLandscape::Adopt(engine::GameObject* part) {
    // Before the capture, the capture itself will find the part.
    if (!part || !captured_) return;
    std::string path;
    for (engine::Transform* t = part->transform(); t && t != transform(); t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    Take(part->transform(), path, part, true);
    part->AddComponent<PageLandscapePart>()->owner = self_;
    if (written_) Write();
}

PageLandscape* PageLandscape::Above(engine::GameObject* object) {
    for (engine::Transform* t = object ? object->transform()->parent() : nullptr; t; t = t->parent())
        if (auto* page = t->gameObject()->GetComponent<PageLandscape>()) return page;
    return nullptr;
}

void PageLandscape::Forget(const engine::GameObject* part) {
    std::erase_if(nodes_, [part](const Node& n) { return n.part == part; });
    std::erase_if(labels_, [part](const Label& l) { return l.part == part; });
    std::erase_if(pictures_, [part](const Picture& p) { return p.part == part; });
}

std::vector<std::string> PageLandscape::UnknownPlaces() const {
    std::vector<std::string> unknown;
    if (!arrangement_) return unknown;
    for (const auto& [path, place] : arrangement_->places)
        if (std::find(taken_.begin(), taken_.end(), path) == taken_.end()) unknown.push_back(path);
    return unknown;
}

void PageLandscape::OnDestroy() { *self_ = nullptr; }

void PageLandscape::Apply() {
    if (!captured_) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    bool wide = false;
    float k = 1.0f;
    if (w > h && room_.x > 0 && room_.y > 0) {
        // The page covers its canvas; worked out from the window, as the canvas's own rectangle
        // follows the window only at its next layout pass.
        const engine::Canvas* canvas = nullptr;
        for (engine::Transform* t = transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<engine::Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const float fit = scale > 0 ? std::min(w / scale / room_.x, h / scale / room_.y) : 0.0f;
        if (fit >= 1.0f) {
            wide = true;
            k = std::min(fit, kMaxGrowth);
        }
    }
    if (written_ && wide == wide_ && std::fabs(k - applied_) < 1e-4f) return;
    wide_ = wide;
    applied_ = k;
    written_ = true;
    Write();
}

void PageLandscape::Write() {
    const float k = applied_;
    for (const Node& n : nodes_) {
        if (!n.keepPlace) n.rect->setAnchoredPosition((wide_ ? n.widePosition : n.position) * k);
        n.rect->setSizeDelta((wide_ ? n.wideSize : n.size) * k);
    }
    for (const Label& l : labels_) {
        const float size = wide_ ? l.wideSize : l.size;
        const float grown = size / std::max(1e-3f, l.size);
        l.text->fontSize = size * k;
        l.text->resizeTextMinSize = l.minSize * grown * k;  // a larger wide size lifts the best-fit floor too
        l.text->outlineWidth = l.outline * k;
    }
    for (const Picture& p : pictures_) p.image->pixelsPerUnitMultiplier = p.pixelsPerUnit / k;
    if (onWritten) onWritten();
}
