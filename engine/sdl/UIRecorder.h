#pragma once
// Records the canvases into a frame, above the world: images and texts in the UI draw list's
// order, in screen pixels, cut to their clipping rectangles.
#include <vector>

#include "engine/render/SpriteMesh.h"
#include "engine/sdl/GLProgram.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine {
class Image;
class Text;
struct UIDrawItem;
}  // namespace engine

namespace engine::sdl {

class GLTextures;
class TextCache;

class UIRecorder {
public:
    UIRecorder(RecordedFrame& frame, GLTextures& textures, TextCache& texts, const GLProgram& sprite)
        : frame_(frame), textures_(textures), texts_(texts), sprite_(sprite) {}

    // Appends the canvases to the frame begun; frameNumber ages the text cache's entries.
    void Record(long frameNumber);

private:
    void DrawImage(Image& image, const UIDrawItem& item, const BatchState& base);
    void DrawText(Text& text, const UIDrawItem& item, const BatchState& base, long frameNumber);

    RecordedFrame& frame_;
    GLTextures& textures_;
    TextCache& texts_;
    const GLProgram& sprite_;
    std::vector<MeshVertex> scratch_;
};

}  // namespace engine::sdl
