#include "pagekit/ListRows.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "flow/PageLandscape.h"

namespace ListRows {

void StackRows(engine::GameObject* content, float rowHeight) {
    if (!content) return;
    engine::Transform* t = content->transform();
    // Rows grow with a page laid out wide, and so do their steps.
    const PageLandscape* wide = PageLandscape::Above(content);
    const float step = (rowHeight + kRowGap) * (wide ? wide->appliedFactor() : 1.0f);
    float y = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* row = t->GetChild(i)->gameObject();
        if (!row->activeSelf()) continue;
        engine::ui::Rect(row)->setAnchoredPosition({0, -y});
        y += step;
    }
    engine::RectTransform* c = engine::ui::Rect(content);
    c->setSizeDelta({c->sizeDelta().x, y});
}

}  // namespace ListRows
