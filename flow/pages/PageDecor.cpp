#include "flow/pages/PageDecor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"

namespace PageDecor {
namespace {
// Skin sprites are 100 x 240 px; the interior floor sits 12 px above the bottom edge and four
// units take four fifths of the 212 px interior, as on the board.
constexpr float kSpriteHeight = 240;
constexpr float kFloor = 12;
constexpr float kUnit = 212 * 0.8f / 4;
}  // namespace

engine::GameObject* Bottle(const std::string& name, engine::GameObject* parent, int skin,
                           const std::vector<std::pair<engine::Color, float>>& layers) {
    const std::string base = "skin_" + std::to_string(skin);
    engine::GameObject* root = engine::ui::CreateObject(name, parent);
    engine::ui::Rect(root)->setSizeDelta({100, kSpriteHeight});

    // Drawn top layer first, each lower layer over it cut shorter: the bands stack up.
    float total = 0;
    for (const auto& layer : layers) total += layer.second;
    float top = total;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        engine::Image* water = PageWidgets::Picture("Water", root, base + "_water.png", engine::Color::Clear());
        water->color = it->first;
        water->raycastTarget = false;
        water->type = engine::ImageType::Filled;
        water->fillMethod = engine::FillMethod::Vertical;
        water->fillOrigin = 0;
        water->fillAmount = (kFloor + kUnit * top) / kSpriteHeight;
        water->rectTransform()->StretchToParent();
        top -= it->second;
    }
    engine::Image* glass = PageWidgets::Picture("Glass", root, base + "_bottle.png", engine::Color::Clear());
    glass->raycastTarget = false;
    glass->rectTransform()->StretchToParent();
    return root;
}

}  // namespace PageDecor
