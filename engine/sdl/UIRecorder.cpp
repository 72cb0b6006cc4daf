#include "engine/sdl/UIRecorder.h"

#include <cmath>

#include "engine/sdl/GLTextures.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace engine::sdl {

void UIRecorder::Record(long frameNumber) {
    frame_.Flush();
    frame_.SetProjection(0, static_cast<float>(frame_.width), 0, static_cast<float>(frame_.height));
    std::vector<UIDrawItem> list = BuildUIDrawList();
    for (const UIDrawItem& item : list) {
        Graphic* g = item.graphic;
        if (item.alpha * g->finalColor().a <= 0.001f) continue;
        BatchState base;
        base.program = &sprite_;
        if (item.clipped) {
            base.scissor = true;
            base.sx = static_cast<int>(std::floor(item.clip.x));
            base.sy = static_cast<int>(std::floor(item.clip.y));
            base.sw = static_cast<int>(std::ceil(item.clip.xMax())) - base.sx;
            base.sh = static_cast<int>(std::ceil(item.clip.yMax())) - base.sy;
            if (base.sw <= 0 || base.sh <= 0) continue;
        }
        if (auto* img = dynamic_cast<Image*>(g)) DrawImage(*img, item, base);
        else if (auto* txt = dynamic_cast<Text*>(g)) DrawText(*txt, item, base, frameNumber);
    }
    frame_.Flush();
    frame_.Break();
}

void UIRecorder::DrawImage(Image& image, const UIDrawItem& item, const BatchState& base) {
    BatchState st = base;
    st.texture = image.sprite ? textures_.Get(*image.sprite) : textures_.white();
    if (!st.texture) st.texture = textures_.white();
    scratch_.clear();
    image.BuildMesh(scratch_);
    if (scratch_.empty()) return;
    Color c = image.finalColor();
    c.a *= item.alpha;
    frame_.Submit(st, scratch_, *image.transform(), c, item.grey);
}

void UIRecorder::DrawText(Text& text, const UIDrawItem& item, const BatchState& base, long frameNumber) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty()) return;
    float s = item.canvas ? item.canvas->scaleFactor() : 1.0f;
    Rect rect = rt->rect();
    TextRequest req;
    req.text = text.text;
    req.pixelSize = text.fontSize * s;
    req.bold = text.fontStyle == FontStyle::Bold;
    req.wrapWidth = text.horizontalOverflow == HorizontalWrapMode::Wrap ? std::round(rect.width * s) : 0;
    req.fitWidth = text.resizeTextForBestFit && req.wrapWidth <= 0 ? std::round(rect.width * s) : 0;
    req.bestFit = text.resizeTextForBestFit;
    req.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    req.maxHeight = (req.bestFit || req.truncate) ? std::round(rect.height * s) : 0;
    req.minPixelSize = text.resizeTextMinSize * s;
    req.lineSpacing = text.lineSpacing;
    int a = static_cast<int>(text.alignment);
    req.hAlign = a % 3;
    req.outline = text.outlineWidth * s;
    req.fill = text.color;
    req.outlineColor = text.outlineColor;
    const TextTexture* tt = texts_.Get(req, frameNumber);
    if (!tt) return;
    float qw = static_cast<float>(tt->width) / s, qh = static_cast<float>(tt->height) / s;
    int col = a % 3, row = a / 3;
    float x = col == 0 ? rect.x : col == 2 ? rect.xMax() - qw : rect.x + (rect.width - qw) / 2;
    float y = row == 0 ? rect.yMax() - qh : row == 2 ? rect.y : rect.y + (rect.height - qh) / 2;
    scratch_.clear();
    mesh::AppendQuad(scratch_, {x, y, qw, qh});
    Color c = req.outline > 0 ? Color{1, 1, 1, text.color.a * text.tint.a} : text.finalColor();
    c.a *= item.alpha;
    BatchState st = base;
    st.texture = tt->texture;
    frame_.Submit(st, scratch_, *text.transform(), c, item.grey);
    size_t first = frame_.vertices.size() - scratch_.size();
    // Land the text on whole pixels so that it stays crisp.
    if (frame_.vertices.size() > first) {
        float dx = std::round(frame_.vertices[first].x) - frame_.vertices[first].x;
        float dy = std::round(frame_.vertices[first].y) - frame_.vertices[first].y;
        for (size_t i = first; i < frame_.vertices.size(); ++i) {
            frame_.vertices[i].x += dx;
            frame_.vertices[i].y += dy;
        }
    }
}

}  // namespace engine::sdl
