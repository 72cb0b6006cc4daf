#include "engine/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/GLTextures.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine::sdl {
namespace {

// Every text on screen looks itself up each frame: the key is written without a stream, its
// numbers as a stream writes them (six significant digits), so the same requests share a texture.
std::string Key(const TextRequest& r) {
    std::string k;
    k.reserve(96 + r.text.size());
    auto add = [&k](double v) {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 6).ptr;
        k.append(digits, end);
    };
    for (double v : {static_cast<double>(r.pixelSize), r.bold ? 1.0 : 0.0, static_cast<double>(r.wrapWidth), static_cast<double>(r.fitWidth),
                     static_cast<double>(r.maxHeight), r.bestFit ? 1.0 : 0.0, static_cast<double>(r.minPixelSize), r.truncate ? 1.0 : 0.0,
                     static_cast<double>(r.lineSpacing), static_cast<double>(r.hAlign), static_cast<double>(r.outline)}) {
        add(v);
        k += '|';
    }
    if (r.outline > 0) {
        for (double v : {r.fill.r, r.fill.g, r.fill.b}) {
            add(v);
            k += ',';
        }
        k += '|';
        for (double v : {r.outlineColor.r, r.outlineColor.g, r.outlineColor.b, r.outlineColor.a}) {
            add(v);
            k += ',';
        }
        k += '|';
    }
    k += r.text;
    return k;
}

SDL_Color ToSdl(Color c) {
    // Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Premultiplied "over" of a straight-alpha RGBA32 surface into the buffer at (ox, oy).
void Over(std::vector<std::uint8_t>& dst, int dw, int dh, SDL_Surface* src, int ox, int oy, float alphaScale) {
    // After the conversion the loop can count on bytes in the order R, G, B, A, whatever format
    // the surface came in. If it fails, the buffer stays as it was.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int ty = oy + y;
        // Clipped here and per column below, because the buffer is sized from the fill surfaces
        // and an edge surface may come out larger.
        if (ty < 0 || ty >= dh) continue;
        // Rows lie `pitch` bytes apart, which can be more than w * 4.
        const std::uint8_t* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= dw) continue;
            const std::uint8_t* p = row + x * 4;
            float a = p[3] / 255.0f * alphaScale;
            std::uint8_t* d = &dst[(static_cast<size_t>(ty) * static_cast<size_t>(dw) + static_cast<size_t>(tx)) * 4];
            // The source is multiplied by its alpha here, while the destination is premultiplied
            // already and only fades by 1 - a. White with alpha 128 over opaque black gives 128 +
            // 0 + 0.5, stored as 128, and the alpha stays 255.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::min(255.0f, p[c] * a + d[c] * (1 - a) + 0.5f));
            d[3] = static_cast<std::uint8_t>(std::min(255.0f, a * 255.0f + d[3] * (1 - a) + 0.5f));
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

TextCache::TextCache() : path_(FontConfig::path()), face_(FontConfig::faceIndex()) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("TextCache: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    if (TTF_Font* probe = TTF_OpenFontIndex(path_.c_str(), 16, face_)) {
        // A damaged font may open and still draw nothing: try a text before trusting it.
        SDL_Surface* sample = TTF_RenderUTF8_Blended(probe, "Ag 0", SDL_Color{255, 255, 255, 255});
        fontOk_ = sample && sample->w > 0 && sample->h > 0;
        if (!fontOk_)
            Log::Error("TextCache: font " + path_ + " (face " + std::to_string(face_) + ") opens but cannot draw text: " +
                       (sample ? std::string("the sample is empty") : std::string(TTF_GetError())) +
                       "; texts will not be drawn");
        if (sample) SDL_FreeSurface(sample);
        TTF_CloseFont(probe);
    } else {
        Log::Error("TextCache: cannot open font " + path_ + " (face " + std::to_string(face_) + "): " + TTF_GetError() +
                   "; texts will not be drawn");
    }
}

void TextCache::ReportFailure(const std::string& what) {
    // Once per run: a font that fails, fails for every text of every frame.
    if (failureReported_) return;
    failureReported_ = true;
    Log::Error("TextCache: font " + path_ + " (face " + std::to_string(face_) + ") " + what +
               "; such texts are not drawn (only the first failure is logged)");
}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_) glDeleteTextures(1, &e->texture);
    // Faces are closed before TTF_Quit, which may shut down the FreeType library they depend on.
    // Null entries stand for opens that failed.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

// The returned font belongs to fonts_ and must not be closed by the caller. Where SDL_ttf can
// resize a face, one pointer serves all sizes of a style, so asking for another size also changes
// a font fetched earlier.
TTF_Font* TextCache::Font(int px, bool bold, int outline) {
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
    // One face per style, set to each size as it is asked for: a face of a CJK font holds some
    // 300 KB of tables, and best-fit texts try size after size.
    auto key = std::make_tuple(0, bold, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        // The size is noted only when the change succeeds, so a failed change is tried again at
        // the next request.
        if (it->second && sizes_[key] != px && TTF_SetFontSize(it->second, px) == 0) sizes_[key] = px;
        return it->second;
    }
    sizes_[key] = px;
#else
    auto key = std::make_tuple(px, bold, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
#endif
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), px, face_);
    if (f) {
        TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // The outline stays set on the face, which is why it is part of the key and why plain and
        // outlined drawing use separate faces.
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A failed open is stored as null too, so the same key is not tried again.
    fonts_[key] = f;
    return f;
}

// The result stays owned by the cache and is valid until Evict drops the entry; later insertions
// do not move it, as the map holds pointers.
const TextTexture* TextCache::Get(const TextRequest& r, long frame) {
    if (!fontOk_ || r.text.empty()) return nullptr;
    std::string key = Key(r);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        auto made = Render(r);
        // A null result is not stored, so the next call for this text tries again.
        if (!made) return nullptr;
        it = entries_.emplace(std::move(key), std::move(made)).first;
    }
    // Stamped on new entries as well as found ones, so that Evict does not take a fresh texture
    // for an idle one.
    it->second->lastUsed = frame;
    return it->second.get();
}

void TextCache::Evict(long frame, long maxIdleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With the default of 300, an entry last used in frame 100 stays through frame 400 and
        // goes at 401.
        if (frame - it->second->lastUsed > maxIdleFrames) {
            glDeleteTextures(1, &it->second->texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<TextTexture> TextCache::Render(const TextRequest& r) {
    int px = std::clamp(static_cast<int>(std::lround(r.pixelSize)), 4, 300);
    int minPx = std::clamp(static_cast<int>(std::lround(r.minPixelSize)), 4, px);
    int outline = r.outline > 0 ? std::max(1, static_cast<int>(std::lround(r.outline))) : 0;

    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    float lineSkip = 0;
    auto layout = [&](int size) {
        font = Font(size, r.bold, 0);
        if (!font) return false;
        auto measure = [&](std::string_view s) {
            int w = 0, h = 0;
            std::string str(s);
            TTF_SizeUTF8(font, str.c_str(), &w, &h);
            return static_cast<float>(w);
        };
        lines = WrapTextBalanced(r.text, r.wrapWidth > 0 ? r.wrapWidth - 2.0f * static_cast<float>(outline) : 0, measure);
        lineSkip = static_cast<float>(TTF_FontLineSkip(font)) * r.lineSpacing;
        if (!r.bestFit) return true;
        float height = lineSkip * static_cast<float>(lines.size()) + 2.0f * static_cast<float>(outline);
        bool fits = r.maxHeight <= 0 || height <= r.maxHeight;
        // Wrapped lines must fit their width; a text that does not wrap must fit its box's.
        const float width = r.wrapWidth > 0 ? r.wrapWidth : r.fitWidth;
        if (width > 0)
            for (auto& l : lines)
                if (measure(l) + 2.0f * static_cast<float>(outline) > width) fits = false;
        return fits;
    };
    int size = px;
    while (!layout(size) && font && size > minPx) size = std::max(minPx, size - std::max(1, size / 12));
    if (!font) {
        ReportFailure("cannot open the font at " + std::to_string(size) + " px: " + TTF_GetError());
        return nullptr;
    }
    if (r.truncate && r.maxHeight > 0 && lineSkip > 0) {
        size_t keep = static_cast<size_t>(std::max(0.0f, std::floor((r.maxHeight + 0.5f) / lineSkip)));
        if (lines.size() > keep) lines.resize(keep);
    }
    if (lines.empty()) return nullptr;

    TTF_Font* outlineFont = outline > 0 ? Font(size, r.bold, outline) : nullptr;
    SDL_Color fill = outline > 0 ? ToSdl(r.fill) : SDL_Color{255, 255, 255, 255};
    fill.a = 255;
    SDL_Color edge = ToSdl(r.outlineColor);
    struct Line {
        SDL_Surface* fill = nullptr;
        SDL_Surface* edge = nullptr;
    };
    std::vector<Line> rendered;
    int maxW = 1;
    for (auto& l : lines) {
        Line ln;
        if (!l.empty()) {
            ln.fill = TTF_RenderUTF8_Blended(font, l.c_str(), fill);
            if (outlineFont) ln.edge = TTF_RenderUTF8_Blended(outlineFont, l.c_str(), SDL_Color{edge.r, edge.g, edge.b, 255});
            if (!ln.fill) ReportFailure("cannot draw \"" + l + "\": " + TTF_GetError());
        }
        if (ln.fill) maxW = std::max(maxW, ln.fill->w + 2 * outline);
        rendered.push_back(ln);
    }
    int fontHeight = TTF_FontHeight(font);
    int W = maxW;
    int H = std::max(1, static_cast<int>(std::ceil(lineSkip * static_cast<float>(lines.size() - 1))) + fontHeight + 2 * outline);
    std::vector<std::uint8_t> buf(static_cast<size_t>(W) * static_cast<size_t>(H) * 4, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
        Line& ln = rendered[i];
        if (!ln.fill) continue;
        int lw = ln.fill->w + 2 * outline;
        int x = r.hAlign == 0 ? 0 : r.hAlign == 2 ? W - lw : (W - lw) / 2;
        int y = static_cast<int>(std::lround(lineSkip * static_cast<float>(i)));
        if (ln.edge) Over(buf, W, H, ln.edge, x, y, static_cast<float>(edge.a) / 255.0f);
        Over(buf, W, H, ln.fill, x + outline, y + outline, 1.0f);
    }
    for (auto& ln : rendered) {
        if (ln.fill) SDL_FreeSurface(ln.fill);
        if (ln.edge) SDL_FreeSurface(ln.edge);
    }
    auto out = std::make_unique<TextTexture>();
    out->texture = UploadTexture(buf.data(), W, H, true, false);
    out->width = W;
    out->height = H;
    return out;
}

}  // namespace engine::sdl
