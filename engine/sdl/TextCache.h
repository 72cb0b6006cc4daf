#pragma once
// Texts rendered through SDL_ttf into textures, cached by everything that shapes the picture
// (string, pixel size, style, wrap width, outline, colours) and evicted when unused for a while.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct TextRequest {
    std::string text;
    float pixelSize = 32;     // font size in window pixels
    bool bold = false;
    float wrapWidth = 0;      // pixels; 0 = no wrapping
    float fitWidth = 0;       // pixels; > 0 with bestFit and no wrapping: each line must fit it
    float maxHeight = 0;      // pixels; > 0 with bestFit or truncate
    bool bestFit = false;
    float minPixelSize = 10;
    bool truncate = false;
    float lineSpacing = 1;
    int hAlign = 1;           // 0 left, 1 centre, 2 right
    float outline = 0;        // pixels
    Color fill = Color::White();     // used (baked) only with an outline
    Color outlineColor = Color::Black();
};

struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels
    long lastUsed = 0;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool fontOk() const { return fontOk_; }
    // The texture for the request (nullptr for an empty text or without a font).
    const TextTexture* Get(const TextRequest& request, long frame);
    // Drops textures unused for more than maxIdleFrames.
    void Evict(long frame, long maxIdleFrames = 300);
    size_t size() const { return entries_.size(); }

private:
    TTF_Font* Font(int pixelSize, bool bold, int outline);
    std::unique_ptr<TextTexture> Render(const TextRequest& r);
    void ReportFailure(const std::string& what);

    bool fontOk_ = false;
    bool failureReported_ = false;
    std::string path_;
    int face_ = 0;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::map<std::tuple<int, bool, int>, int> sizes_;  // the size each face is set to now
    std::unordered_map<std::string, std::unique_ptr<TextTexture>> entries_;
};

}  // namespace engine::sdl
