#pragma once
// On a page root that has a wide arrangement (content/ui/landscape.json): on a window wider than
// tall the page takes its wide places (widgets moved or resized in the layout's units), then every
// offset, size and font size grows by the factor that makes the arrangement's room fill the page,
// so texts stay readable and cards sit side by side instead of a thin portrait column in the middle.
// Tall windows, and wide ones too narrow for the room, keep the authored layout. Like HudLayer,
// the layout is rewritten only when the shape changes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PageLandscape : public engine::Component {
public:
    struct Place {
        std::optional<engine::Vec2> position, size;
        std::optional<float> textSize;
    };
    struct Arrangement {
        engine::Vec2 room;                    // the units the wide arrangement needs
        std::map<std::string, Place> places;  // by widget path below the root
    };
    // The wide arrangement of a layout, or none; read once from the content.
    static const Arrangement* For(const std::string& layout);
    // Adds the component to a just built page root when its layout has an arrangement.
    static PageLandscape* Attach(engine::GameObject* root, const std::string& layout);
    // Takes the authored places of everything under the root, once the page's template has made
    // all its parts and before any opening animation moves them (the page manager calls it).
    void Capture();

    // A part built later under the page (a list row): it grows with the page from now on, all
    // but its own place, which the page keeps (rows are stacked by the page, see onWritten).
    // Forgotten again when the part is destroyed.
    void Adopt(engine::GameObject* part);
    // The page that grows `object`, if any: the nearest root above it with this component.
    static PageLandscape* Above(engine::GameObject* object);

    void LateUpdate() override { Apply(); }
    void OnDestroy() override;
    void Apply();
    // Called after every rewrite, for the places the page works out itself (rows, grids).
    std::function<void()> onWritten;
    // The growth applied now (1: as authored) and whether the wide places are on.
    float appliedFactor() const { return applied_; }
    bool wide() const { return wide_; }
    // The places of the arrangement that name no widget of the page (a typo moves nothing).
    std::vector<std::string> UnknownPlaces() const;

private:
    struct Node {
        engine::RectTransform* rect;
        engine::Vec2 position, size, widePosition, wideSize;
        bool keepPlace;
        const engine::GameObject* part;
    };
    struct Label {
        engine::Text* text;
        float size, minSize, outline, wideSize;
        const engine::GameObject* part;
    };
    struct Picture {
        engine::Image* image;
        float pixelsPerUnit;
        const engine::GameObject* part;
    };
    friend class PageLandscapePart;
    void Take(engine::Transform* t, const std::string& path, const engine::GameObject* part, bool keepPlace);
    void Forget(const engine::GameObject* part);
    void Write();
    const Arrangement* arrangement_ = nullptr;
    bool captured_ = false;
    std::vector<Node> nodes_;
    std::vector<Label> labels_;
    std::vector<Picture> pictures_;
    std::vector<std::string> taken_;  // the widget paths the capture went over
    engine::Vec2 room_{0, 0};
    float applied_ = 1.0f;
    bool wide_ = false;
    bool written_ = false;
    std::shared_ptr<PageLandscape*> self_ = std::make_shared<PageLandscape*>(this);
};
