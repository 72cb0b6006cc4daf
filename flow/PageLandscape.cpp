#include "flow/PageLandscape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/JsonBinding.h"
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

using engine::JsonIn;
using engine::JsonPath;
using engine::UnknownKeys;

engine::Vec2 ReadVec2(JsonIn& in, const JsonPath& path) {
    std::vector<float> xy;
    in.Elements(path, [&](const JsonPath& p) { xy.push_back(in.Float(p)); }, "[x, y]");
    if (xy.size() != 2) JsonIn::Fail(path, "must be [x, y]");
    return {xy[0], xy[1]};
}

PageLandscape::Place ReadPlace(JsonIn& in, const JsonPath& path) {
    PageLandscape::Place place;
    in.Members(path, [&](std::string_view key, const JsonPath& p) {
        if (key == "position") place.position = ReadVec2(in, p);
        else if (key == "size") place.size = ReadVec2(in, p);
        else if (key == "textSize") place.textSize = in.Float(p);
        else return false;
        return true;
    }, UnknownKeys::Ignore);
    return place;
}

PageLandscape::Arrangement ReadArrangement(JsonIn& in, const JsonPath& path) {
    PageLandscape::Arrangement arrangement;
    bool hasRoom = false;
    in.Members(path, [&](std::string_view key, const JsonPath& p) {
        if (key == "room") {
            arrangement.room = ReadVec2(in, p);
            hasRoom = true;
        } else if (key == "places") {
            in.Members(p, [&](std::string_view widget, const JsonPath& wp) {
                std::string name(widget);  // the key's buffer is the cursor's, reused by the reads below
                arrangement.places[name] = ReadPlace(in, wp);
                return true;
            });
        } else {
            return false;
        }
        return true;
    }, UnknownKeys::Ignore);
    if (!hasRoom) JsonIn::Fail(path, "needs a room");
    return arrangement;
}

using Arrangements = std::map<std::string, PageLandscape::Arrangement>;

Arrangements ReadArrangements() {
    const std::string path = engine::Paths::ContentPath() + "/ui/landscape.json";
    std::string text, why;
    if (!engine::ReadRegularFile(path, text, why)) return {};  // no wide arrangements: every page as authored
    const engine::JsonWording wording{path};
    auto loaded = engine::LoadJson<Arrangements>(text, wording, [](JsonIn& in, const JsonPath& root) {
        Arrangements out;
        bool hasPages = false;
        in.Members(root, [&](std::string_view key, const JsonPath& p) {
            if (key != "pages") return false;
            hasPages = true;
            in.Members(p, [&](std::string_view layout, const JsonPath& lp) {
                std::string name(layout);
                out[name] = ReadArrangement(in, lp);
                return true;
            });
            return true;
        }, UnknownKeys::Ignore);
        if (!hasPages) JsonIn::Fail(root, "needs its pages");
        return out;
    });
    if (!loaded) {
        engine::Log::Error(loaded.error);
        return {};
    }
    return std::move(*loaded.value);
}

}  // namespace

const PageLandscape::Arrangement* PageLandscape::For(const std::string& layout) {
    static const Arrangements all = ReadArrangements();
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
