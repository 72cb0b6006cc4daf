#include "engine/sdl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <GLES2/gl2ext.h>
#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/GLTextures.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace engine::sdl {

namespace {

#ifdef __EMSCRIPTEN__
// A WebGL page's copy into its drawing buffer came out black (seen in Chromium), and the browser
// composites the canvas anyway: every frame is drawn whole, straight into the canvas, there.
constexpr bool kKeepFrame = false;
#else
constexpr bool kKeepFrame = true;
#endif
// Boxes a frame's changes are gathered into: one pass over the frame each. The board's bottles
// stand apart, so a few boxes leave out the background between them; a board at rest changes
// only its bubbles, small and scattered over every bottle, which 16 boxes keep apart where 8
// merged them across the bottles (the busy board costs the same with either).
constexpr int kDamageBoxes = 16;

struct WaterIds {
    int color[4], amount[4], surface;
    WaterIds() {
        for (int i = 0; i < 4; ++i) {
            color[i] = Material::PropertyToID("_Layer" + std::to_string(i + 1) + "Color");
            amount[i] = Material::PropertyToID("_Layer" + std::to_string(i + 1) + "Amount");
        }
        surface = Material::PropertyToID("_SurfaceLight");
    }
};

const WaterIds& Water() {
    static WaterIds ids;
    return ids;
}

// "Wave" material properties.
int WaveColorId() {
    static int id = Material::PropertyToID("_Color");
    return id;
}

}  // namespace

GLRenderer::GLRenderer() {
    std::string error;
    if (!sprite_.Build(shaders::kVertex, shaders::kSpriteFragment, error) ||
        !water_.Build(shaders::kVertex, shaders::kWaterFragment, error) ||
        !wave_.Build(shaders::kVertex, shaders::kWaveFragment, error)) {
        Log::Error("GLRenderer: shaders do not build: " + error);
        return;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, grey)));
    const GLProgram* programs[3] = {&sprite_, &water_, &wave_};
    for (int i = 0; i < 3; ++i) {
        const GLProgram& p = *programs[i];
        glUseProgram(p.id());
        glUniform1i(p.Uniform("u_tex"), 0);
        Locations& l = loc_[i];
        l.proj = p.Uniform("u_proj");
        l.cutoff = p.Uniform("u_alphaCutoff");
        l.layerColor = p.Uniform("u_layerColor");
        l.top = p.Uniform("u_top");
        l.originY = p.Uniform("u_originY");
        l.surface = p.Uniform("u_surfaceLight");
        l.waveColor = p.Uniform("u_waveColor");
        l.time = p.Uniform("u_time");
        l.speed = p.Uniform("u_speed");
        l.amplitude = p.Uniform("u_amplitude");
    }
    textures_ = std::make_unique<GLTextures>();
    texts_ = std::make_unique<TextCache>();
    ok_ = true;
}

GLRenderer::~GLRenderer() {
    if (keptFbo_) glDeleteFramebuffers(1, &keptFbo_);
    if (keptColor_ && keptBgra_) glDeleteTextures(1, &keptColor_);
    else if (keptColor_) glDeleteRenderbuffers(1, &keptColor_);
    if (keptStencil_) glDeleteRenderbuffers(1, &keptStencil_);
    for (GLsync& f : inFlight_)
        if (f) glDeleteSync(f);
    texts_.reset();
    textures_.reset();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

size_t GLRenderer::cachedTexts() const { return texts_ ? texts_->size() : 0; }
size_t GLRenderer::cachedTextures() const { return textures_ ? textures_->count() : 0; }

// Recording ------------------------------------------------------------------------------------

void GLRenderer::SetProjection(float l, float r, float b, float t) {
    std::array<float, 16> m{};
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -1;
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[15] = 1;
    projections_.push_back(m);
    haveState_ = false;
}

void GLRenderer::Apply(const BatchState& s) {
    current_ = s;
    haveState_ = true;
    pending_ = Command{};
    pending_.state = s;
    pending_.projection = static_cast<int>(projections_.size()) - 1;
    batchStart_ = vertices_.size();
}

void GLRenderer::Flush() {
    if (vertices_.size() <= batchStart_) return;
    pending_.kind = Command::Kind::Draw;
    pending_.state = current_;
    pending_.first = static_cast<GLint>(batchStart_);
    pending_.count = static_cast<GLsizei>(vertices_.size() - batchStart_);
    commands_.push_back(pending_);
    batchStart_ = vertices_.size();
}

void GLRenderer::Submit(const BatchState& state, const std::vector<MeshVertex>& mesh, const Transform& t, Color c, float grey) {
    if (!haveState_ || !(state == current_)) {
        Flush();
        Apply(state);
    }
    pieceStarts_.push_back(static_cast<GLint>(vertices_.size()));
    for (const MeshVertex& m : mesh) {
        Vec3 w = t.TransformPoint({m.pos.x, m.pos.y, 0});
        vertices_.push_back({w.x, w.y, m.uv.x, m.uv.y, c.r, c.g, c.b, c.a, grey});
    }
}

void GLRenderer::Record() {
    width_ = Screen::width();
    height_ = Screen::height();
    vertices_.clear();
    commands_.clear();
    projections_.clear();
    pieceStarts_.clear();
    batchStart_ = 0;
    haveState_ = false;
    stencilValid_ = false;
    Command clear;
    clear.kind = Command::Kind::Clear;
    clear.clear = Color{0, 0, 0, 1};
    commands_.push_back(clear);
    if (ok_) {
        DrawWorld();
        DrawUI();
        Flush();
    }
    recorded_ = true;
}

namespace {
// A 64-bit hash of whole words: enough to tell one recorded frame from another.
struct Hasher {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, p + i, 8);
            Word(v);
        }
        std::uint64_t tail = 0;
        if (size > i) std::memcpy(&tail, p + i, size - i);
        Word(tail ^ size);
    }
    void Float(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        Word(v);
    }
};
}  // namespace

std::uint64_t GLRenderer::Signature() const {
    Hasher h;
    h.Word(static_cast<std::uint64_t>(width_) << 32 | static_cast<std::uint32_t>(height_));
    h.Bytes(vertices_.data(), vertices_.size() * sizeof(Vertex));
    for (const auto& m : projections_) h.Bytes(m.data(), sizeof(float) * m.size());
    for (const Command& c : commands_) {
        const BatchState& s = c.state;
        h.Word(static_cast<std::uint64_t>(c.kind) | static_cast<std::uint64_t>(s.stencil) << 8 | static_cast<std::uint64_t>(s.scissor) << 16 |
               static_cast<std::uint64_t>(s.program ? s.program->id() : 0) << 32);
        h.Word(static_cast<std::uint64_t>(s.texture) << 32 | static_cast<std::uint32_t>(c.projection));
        h.Word(TextureSerial(s.texture));
        h.Word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.sx)) << 32 | static_cast<std::uint32_t>(s.sy));
        h.Word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.sw)) << 32 | static_cast<std::uint32_t>(s.sh));
        h.Word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.first)) << 32 | static_cast<std::uint32_t>(c.count));
        h.Float(c.clear.r);
        h.Float(c.clear.g);
        h.Float(c.clear.b);
        for (float u : c.uniforms) h.Float(u);
    }
    return h.h;
}

bool GLRenderer::PrepareFrame() {
    Record();
    return !haveDrawn_ || Signature() != lastDrawn_;
}

// Replay ---------------------------------------------------------------------------------------

PixelBox GLRenderer::BoundsOf(GLint first, GLsizei count, int projection, PixelBox limit) const {
    if (count <= 0) return {};
    if (projection < 0 || static_cast<size_t>(projection) >= projections_.size()) return limit;
    const auto& m = projections_[static_cast<size_t>(projection)];
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (GLsizei k = 0; k < count; ++k) {
        const Vertex& v = vertices_[static_cast<size_t>(first + k)];
        const float px = (m[0] * v.x + m[12] + 1) * 0.5f * static_cast<float>(width_);
        const float py = (m[5] * v.y + m[13] + 1) * 0.5f * static_cast<float>(height_);
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return limit;
    // A pixel more all round; clamped first, as a float past int's range does not convert.
    auto whole = [](float f) { return static_cast<int>(std::clamp(f, -1e7f, 1e7f)); };
    const PixelBox box{whole(std::floor(x0)) - 1, whole(std::floor(y0)) - 1, whole(std::ceil(x1)) + 1, whole(std::ceil(y1)) + 1};
    return box.Intersect(limit);
}

void GLRenderer::Describe() {
    const PixelBox screen{0, 0, width_, height_};
    bounds_.assign(commands_.size(), PixelBox{});
    damage_.Begin(width_, height_);
    // The masks of the set in use: what a stencil test reads depends on all of them.
    std::uint64_t set = 0;
    size_t next = 0;  // into pieceStarts_
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        const BatchState& s = c.state;
        Hasher kind, state;
        kind.Word(static_cast<std::uint64_t>(c.kind) | static_cast<std::uint64_t>(s.stencil) << 8 |
                  static_cast<std::uint64_t>(s.program ? s.program->id() : 0) << 32);
        kind.Word(s.texture);
        kind.Word(TextureSerial(s.texture));
        if (c.kind == Command::Kind::Clear) {
            state.Float(c.clear.r);
            state.Float(c.clear.g);
            state.Float(c.clear.b);
            set = 0;
            bounds_[i] = screen;
            damage_.AddStep(kind.h, state.h, screen);
            continue;
        }
        if (c.kind == Command::Kind::ClearStencil) {
            set = 1;
            damage_.AddStep(kind.h, state.h, {});
            continue;
        }
        PixelBox limit = screen;
        if (s.scissor) limit = PixelBox{s.sx, s.sy, s.sx + std::max(0, s.sw), s.sy + std::max(0, s.sh)}.Intersect(screen);
        state.Word(static_cast<std::uint64_t>(s.scissor));
        state.Bytes(&limit, sizeof limit);
        if (static_cast<size_t>(c.projection) < projections_.size())
            state.Bytes(projections_[static_cast<size_t>(c.projection)].data(), 16 * sizeof(float));
        for (float u : c.uniforms) state.Float(u);
        if (s.stencil != Stencil::Off) state.Word(set);
        // Its pieces: from each recorded start within it to the next.
        pieces_.clear();
        const GLint end = c.first + c.count;
        while (next < pieceStarts_.size() && pieceStarts_[next] <= c.first) ++next;
        GLint from = c.first;
        PixelBox all;
        auto piece = [&](GLint a, GLint b) {
            Hasher h;
            h.Bytes(vertices_.data() + a, static_cast<size_t>(b - a) * sizeof(Vertex));
            const PixelBox box = BoundsOf(a, b - a, c.projection, limit);
            pieces_.push_back({h.h, box});
            all = all.Union(box);
        };
        for (; next < pieceStarts_.size() && pieceStarts_[next] < end; ++next) {
            piece(from, pieceStarts_[next]);
            from = pieceStarts_[next];
        }
        if (from < end) piece(from, end);
        if (c.kind == Command::Kind::DrawMask) {
            Hasher m;
            m.Word(set);
            m.Word(state.h);
            m.Word(kind.h);
            for (const auto& [hash, box] : pieces_) m.Word(hash);
            set = m.h;
        }
        bounds_[i] = all;
        damage_.AddStep(kind.h, state.h, all);
        for (const auto& [hash, box] : pieces_) damage_.AddPiece(hash, box);
    }
}

void GLRenderer::Replay(const std::vector<PixelBox>* clips) {
    drawCalls_ = 0;
    if (!ok_) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > 0) {
        // A fresh store each frame: the driver need not wait for the frames still using the old one.
        vboCapacity_ = std::max(vboCapacity_, bytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    }
    // What GL holds now, so that only changes are sent.
    enum class StencilMode { Unknown, Off, Inside, Outside, Write };
    StencilMode stencil = StencilMode::Unknown;
    const GLProgram* program = nullptr;
    int projectionOf[3] = {-1, -1, -1};  // sprite, water, wave
    float cutoff = -1;
    GLuint texture = 0;
    bool textureKnown = false;
    int scissor = -1;  // -1 unknown, 0 off, 1 on
    PixelBox scissorBox{0, 0, -1, -1};
    bool colorOn = true;
    glActiveTexture(GL_TEXTURE0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // The box this pass draws in, or none: the whole frame.
    const PixelBox* clip = nullptr;
    auto scissorTo = [&](const PixelBox* r) {
        if (!r) {
            if (scissor != 0) glDisable(GL_SCISSOR_TEST);
            scissor = 0;
            return;
        }
        if (scissor != 1) glEnable(GL_SCISSOR_TEST);
        scissor = 1;
        const PixelBox b{r->x0, r->y0, std::max(r->x0, r->x1), std::max(r->y0, r->y1)};
        if (!(b == scissorBox)) glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        scissorBox = b;
    };
    // False when nothing of the batch can show in this pass.
    auto setScissor = [&](const BatchState& s) {
        if (!s.scissor && !clip) {
            scissorTo(nullptr);
            return true;
        }
        PixelBox r = clip ? *clip : PixelBox{s.sx, s.sy, s.sx + std::max(0, s.sw), s.sy + std::max(0, s.sh)};
        if (s.scissor && clip) r = r.Intersect({s.sx, s.sy, s.sx + std::max(0, s.sw), s.sy + std::max(0, s.sh)});
        if (clip && r.empty()) return false;
        scissorTo(&r);
        return true;
    };
    // Each set of masks since the stencil was last cleared writes a value of its own, and its
    // renderers test for that value: the pixels of earlier sets hold other values, as cleared ones
    // would, so a new set needs no clear until the values run out.
    int ref = 0, refSet = -1;
    auto setStencil = [&](StencilMode mode) {
        if (mode == stencil && (mode == StencilMode::Off || ref == refSet)) return;
        refSet = ref;
        if (mode == StencilMode::Off) {
            glDisable(GL_STENCIL_TEST);
        } else {
            if (stencil == StencilMode::Off || stencil == StencilMode::Unknown) glEnable(GL_STENCIL_TEST);
            if (mode == StencilMode::Write) {
                glStencilMask(0xFF);
                glStencilFunc(GL_ALWAYS, ref, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            } else {
                glStencilMask(0);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glStencilFunc(mode == StencilMode::Inside ? GL_EQUAL : GL_NOTEQUAL, ref, 0xFF);
            }
        }
        stencil = mode;
    };
    auto setColor = [&](bool on) {
        if (on == colorOn) return;
        GLboolean v = on ? GL_TRUE : GL_FALSE;
        glColorMask(v, v, v, v);
        colorOn = on;
    };
    auto use = [&](const GLProgram* p, int projection) {
        if (p != program) glUseProgram(p->id());
        program = p;
        int slot = p == &sprite_ ? 0 : p == &water_ ? 1 : 2;
        if (projectionOf[slot] != projection && projection >= 0) {
            glUniformMatrix4fv(loc_[slot].proj, 1, GL_FALSE, projections_[static_cast<size_t>(projection)].data());
            projectionOf[slot] = projection;
        }
    };
    auto bind = [&](GLuint t) {
        if (textureKnown && t == texture) return;
        glBindTexture(GL_TEXTURE_2D, t);
        texture = t;
        textureKnown = true;
    };
    auto openStencilWrites = [&] {
        // A clear writes through the stencil write mask.
        if (stencil != StencilMode::Write) {
            glStencilMask(0xFF);
            if (stencil == StencilMode::Inside || stencil == StencilMode::Outside) stencil = StencilMode::Unknown;
        }
    };

    // The pixels whose stencil masks may have set since it was last cleared: a mask clear need
    // only cover them (a board in motion has a mask per bottle, a clear of the whole screen each).
    PixelBox dirty;

    auto run = [&](size_t i) {
        const Command& c = commands_[i];
        const bool outside = clip && bounds_[i].Intersect(*clip).empty();
        switch (c.kind) {
            case Command::Kind::Clear:
                glClearColor(c.clear.r, c.clear.g, c.clear.b, 1);
                glClearStencil(0);
                scissorTo(clip);
                setColor(true);
                openStencilWrites();
                glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                dirty = {};
                ref = 0;
                break;
            case Command::Kind::ClearStencil: {
                if (ref < 255) {
                    ++ref;
                    break;
                }
                ref = 1;
                const PixelBox box = clip ? dirty.Intersect(*clip) : dirty;
                dirty = {};
                if (box.empty()) break;  // still clear
                scissorTo(&box);
                setColor(true);
                openStencilWrites();
                glClearStencil(0);
                glClear(GL_STENCIL_BUFFER_BIT);
                break;
            }
            case Command::Kind::DrawMask:
                if (outside) break;
                use(&sprite_, c.projection);
                if (cutoff != c.uniforms[0]) glUniform1f(loc_[0].cutoff, c.uniforms[0]);
                cutoff = c.uniforms[0];
                bind(c.state.texture);
                setScissor(BatchState{});
                setStencil(StencilMode::Write);
                setColor(false);
                glDrawArrays(GL_TRIANGLES, c.first, c.count);
                dirty = dirty.Union(bounds_[i]);
                ++drawCalls_;
                break;
            case Command::Kind::Draw: {
                const BatchState& s = c.state;
                if (outside || !setScissor(s)) break;
                use(s.program, c.projection);
                if (s.program == &sprite_) {
                    if (cutoff != 0) glUniform1f(loc_[0].cutoff, 0.0f);
                    cutoff = 0;
                } else if (s.program == &water_) {
                    glUniform4fv(loc_[1].layerColor, 4, c.uniforms);
                    glUniform1fv(loc_[1].top, 4, c.uniforms + 16);
                    glUniform1f(loc_[1].originY, c.uniforms[20]);
                    glUniform1f(loc_[1].surface, c.uniforms[21]);
                } else {
                    glUniform4fv(loc_[2].waveColor, 1, c.uniforms);
                    glUniform1f(loc_[2].time, c.uniforms[4]);
                    glUniform1f(loc_[2].speed, c.uniforms[5]);
                    glUniform1f(loc_[2].amplitude, c.uniforms[6]);
                }
                bind(s.texture);
                setStencil(s.stencil == Stencil::Off ? StencilMode::Off : s.stencil == Stencil::Inside ? StencilMode::Inside : StencilMode::Outside);
                setColor(true);
                glDrawArrays(GL_TRIANGLES, c.first, c.count);
                ++drawCalls_;
                break;
            }
        }
    };

    // Each box is drawn as the whole frame would be, cut to the box: the frame's clear comes
    // first, so what an earlier frame left there does not show.
    const size_t passes = clips ? clips->size() : 1;
    for (size_t p = 0; p < passes; ++p) {
        clip = clips ? &(*clips)[p] : nullptr;
        dirty = {};
        ref = 0;
        for (size_t i = 0; i < commands_.size(); ++i) run(i);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
}

bool GLRenderer::EnsureKeptFrame() {
    if (keptFailed_) return false;
    if (keptFbo_ && keptW_ == width_ && keptH_ == height_) return true;
    if (!keptFbo_) {
        // The copy to the screen needs a single-sampled screen; otherwise every frame is drawn
        // whole, straight onto it.
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples != 0) {
            keptFailed_ = true;
            return false;
        }
        // In the screen's own channel order when the driver has it (Mesa's screens are BGRA):
        // the copy to the screen is then a plain memory copy.
        bool flipY = false;
        GLint extensions = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
        for (GLint i = 0; i < extensions; ++i) {
            const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            if (name && std::strcmp(name, "GL_EXT_texture_format_BGRA8888") == 0) keptBgra_ = true;
            if (name && std::strcmp(name, "GL_MESA_framebuffer_flip_y") == 0) flipY = true;
        }
        glGenFramebuffers(1, &keptFbo_);
        if (keptBgra_) glGenTextures(1, &keptColor_);
        else glGenRenderbuffers(1, &keptColor_);
        glGenRenderbuffers(1, &keptStencil_);
#ifdef GL_FRAMEBUFFER_FLIP_Y_MESA
        // Mesa keeps a window's rows top first and rasterizes onto it upside down, so that an
        // edge through pixel centres takes the pixels on its other side; the kept frame is laid
        // out the same way, so that it gets the pixels drawing straight onto the screen gives.
        auto parameter = reinterpret_cast<PFNGLFRAMEBUFFERPARAMETERIMESAPROC>(SDL_GL_GetProcAddress("glFramebufferParameteriMESA"));
        if (flipY && parameter) {
            glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
            parameter(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        }
#else
        (void)flipY;
#endif
    }
    glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
    if (keptBgra_) {
        glBindTexture(GL_TEXTURE_2D, keptColor_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width_, height_, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptColor_, 0);
    } else {
        glBindRenderbuffer(GL_RENDERBUFFER, keptColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, keptStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, keptStencil_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    keptW_ = width_;
    keptH_ = height_;
    keptValid_ = false;
    if (!complete) {
        keptFailed_ = true;
        Log::Warning("GLRenderer: no offscreen buffer for the kept frame; every frame is drawn whole");
    }
    return complete;
}

void GLRenderer::BeginFrame() {
    glViewport(0, 0, Screen::width(), Screen::height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
}

void GLRenderer::DrawScene() {
    if (!recorded_) Record();
    Describe();
    // From the second frame on, frames are drawn into a kept frame and copied to the screen, so
    // that a frame need redraw only what changed since the last. The first frame goes straight to
    // the screen: the first frame of all then needs no offscreen buffer and no copy (a software
    // driver would build its copy code then, at start-up).
    if (kKeepFrame && haveDrawn_ && ok_ && EnsureKeptFrame()) {
        std::vector<PixelBox> boxes;
        // Steps are told apart by their textures' uploads (TextureSerial), so a text or picture
        // made anew, even under a freed name, damages only where it is drawn.
        const bool partial = keptValid_ && damage_.Compare(boxes, kDamageBoxes);
        glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
        Replay(partial ? &boxes : nullptr);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++drawCalls_;
        damage_.Keep();
        keptValid_ = true;
        ++redraws_.kept;
        if (!partial) {
            ++redraws_.whole;
            redraws_.share += 1;
        } else if (width_ > 0 && height_ > 0) {
            long long area = 0;
            for (const PixelBox& b : boxes) area += b.area();
            redraws_.share += static_cast<double>(area) / (static_cast<double>(width_) * height_);
        }
    } else {
        Replay(nullptr);
        keptValid_ = false;
        damage_.Forget();
    }
    lastDrawn_ = Signature();
    haveDrawn_ = true;
    recorded_ = false;
}

void GLRenderer::EndFrame() {
#ifndef __EMSCRIPTEN__
    // Wait for the frame before last, then mark this one. (A browser keeps its own frames in
    // flight, and WebGL refuses a client wait of any length.)
    GLsync& oldest = inFlight_[frame_ % 2];
    if (oldest) {
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (glErrors_ < 20) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04x", e);
            Log::Error(std::string("GLRenderer: GL error ") + code + " in frame " + std::to_string(frame_));
        }
        ++glErrors_;
    }
    ++frame_;
    if (texts_ && frame_ % 60 == 0) texts_->Evict(frame_);
}

bool GLRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!ok_) return false;
    width = Screen::width();
    height = Screen::height();
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return ReadRows(0, height, rgba.data());
}

bool GLRenderer::ReadRows(int top, int rows, std::uint8_t* rgba) {
    const int width = Screen::width(), height = Screen::height();
    if (!ok_ || top < 0 || rows <= 0 || top + rows > height) return false;
    // GL counts rows from the bottom: read the strip and turn it upside down in place.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const size_t row = static_cast<size_t>(width) * 4, size = row * static_cast<size_t>(rows);
    for (int y = 0; y < rows / 2; ++y)
        std::swap_ranges(rgba + static_cast<size_t>(y) * row, rgba + static_cast<size_t>(y + 1) * row,
                         rgba + static_cast<size_t>(rows - 1 - y) * row);
    for (size_t i = 3; i < size; i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

// World ----------------------------------------------------------------------------------------

void GLRenderer::DrawWorld() {
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) return;
    std::vector<WorldDrawItem> items = CollectWorldDrawItems();
    std::vector<SpriteMask*> masks = CollectSpriteMasks();
    for (Camera* cam : cameras) {
        Flush();
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            Color b = cam->backgroundColor;
            // Nothing drawn yet: this clear replaces the frame's own instead of following it.
            if (commands_.size() == 1 && commands_[0].kind == Command::Kind::Clear) {
                commands_[0].clear = b;
            } else {
                Command clear;
                clear.kind = Command::Kind::Clear;
                clear.clear = b;
                commands_.push_back(clear);
            }
            stencilValid_ = false;
        }
        Vec3 p = cam->transform()->position();
        Vec2 h = cam->halfExtents();
        SetProjection(p.x - h.x, p.x + h.x, p.y - h.y, p.y + h.y);
        for (const WorldDrawItem& item : items) {
            if (item.sprite) DrawSpriteRenderer(*item.sprite, masks);
            else if (item.particles) DrawParticles(*item.particles);
        }
        Flush();
    }
    haveState_ = false;
}

void GLRenderer::PrepareStencil(const std::vector<SpriteMask*>& reaching) {
    std::vector<const SpriteMask*> set(reaching.begin(), reaching.end());
    if (stencilValid_ && set == stencilMasks_) return;
    Flush();
    Command clear;
    clear.kind = Command::Kind::ClearStencil;
    commands_.push_back(clear);
    for (const SpriteMask* m : set) {
        GLuint tex = textures_->Get(*m->sprite);
        if (!tex) tex = textures_->white();
        Command draw;
        draw.kind = Command::Kind::DrawMask;
        draw.state.program = &sprite_;
        draw.state.texture = tex;
        draw.projection = static_cast<int>(projections_.size()) - 1;
        draw.uniforms[0] = m->alphaCutoff;
        draw.first = static_cast<GLint>(vertices_.size());
        pieceStarts_.push_back(draw.first);
        scratch_.clear();
        Vec2 size = m->sprite->worldSize();
        mesh::AppendQuad(scratch_, {-m->sprite->pivot.x * size.x, -m->sprite->pivot.y * size.y, size.x, size.y});
        Trim(scratch_, *m->transform(), *m->sprite);
        for (const MeshVertex& v : scratch_) {
            Vec3 w = m->transform()->TransformPoint({v.pos.x, v.pos.y, 0});
            vertices_.push_back({w.x, w.y, v.uv.x, v.uv.y, 1, 1, 1, 1, 0});
        }
        draw.count = static_cast<GLsizei>(vertices_.size()) - draw.first;
        commands_.push_back(draw);
    }
    batchStart_ = vertices_.size();
    stencilMasks_ = std::move(set);
    stencilValid_ = true;
    haveState_ = false;
}

void GLRenderer::Trim(std::vector<MeshVertex>& quad, const Transform& t, const Sprite& sprite) const {
    const std::vector<TexelBounds>* levels = textures_->Bounds(sprite);
    if (!levels || quad.size() != 6 || projections_.empty()) return;
    // A simple quad (see mesh::AppendQuad): its corners at uv (0,0), (1,0) and (0,1).
    const MeshVertex* corner[3] = {nullptr, nullptr, nullptr};
    for (const MeshVertex& v : quad) {
        if (v.uv.x == 0 && v.uv.y == 0) corner[0] = &v;
        else if (v.uv.x == 1 && v.uv.y == 0) corner[1] = &v;
        else if (v.uv.x == 0 && v.uv.y == 1) corner[2] = &v;
        else if (!(v.uv.x == 1 && v.uv.y == 1)) return;
    }
    if (!corner[0] || !corner[1] || !corner[2]) return;
    const Vec2 origin = corner[0]->pos, alongU = corner[1]->pos - origin, alongV = corner[2]->pos - origin;
    // Texels a pixel along each side, and so the coarsest level the filter reads (trilinear:
    // the level of the scale and the one above it).
    const auto& m = projections_.back();
    auto pixels = [&](Vec2 local) {
        const Vec3 a = t.TransformPoint({origin.x, origin.y, 0}), b = t.TransformPoint({origin.x + local.x, origin.y + local.y, 0});
        const float dx = (b.x - a.x) * m[0] * 0.5f * static_cast<float>(width_), dy = (b.y - a.y) * m[5] * 0.5f * static_cast<float>(height_);
        return std::sqrt(dx * dx + dy * dy);
    };
    const float lu = pixels(alongU), lv = pixels(alongV);
    const TexelBounds& base = (*levels)[0];
    if (!(lu > 0) || !(lv > 0) || base.x1 <= base.x0) return;
    const float scale = std::max(static_cast<float>(base.w) / lu, static_cast<float>(base.h) / lv);
    const int coarsest = scale <= 1 ? 0 : std::min(static_cast<int>(levels->size()) - 1, static_cast<int>(std::floor(std::log2(scale))) + 1);
    // A bilinear read half a texel or more outside a level's bounds reads only transparent
    // texels there, which every program discards.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (int k = 0; k <= coarsest; ++k) {
        const TexelBounds& b = (*levels)[static_cast<size_t>(k)];
        if (b.x1 <= b.x0) continue;
        const float w = static_cast<float>(b.w), h = static_cast<float>(b.h);
        u0 = std::min(u0, (static_cast<float>(b.x0) - 1) / w), u1 = std::max(u1, (static_cast<float>(b.x1) + 1) / w);
        v0 = std::min(v0, (static_cast<float>(b.y0) - 1) / h), v1 = std::max(v1, (static_cast<float>(b.y1) + 1) / h);
    }
    u0 = std::max(u0, 0.0f), v0 = std::max(v0, 0.0f), u1 = std::min(u1, 1.0f), v1 = std::min(v1, 1.0f);
    if (u1 <= u0 || v1 <= v0 || (u1 - u0) * (v1 - v0) > 0.95f) return;
    auto at = [&](float u, float v) { return MeshVertex{origin + alongU * u + alongV * v, {u, v}}; };
    const MeshVertex bl = at(u0, v0), br = at(u1, v0), tr = at(u1, v1), tl = at(u0, v1);
    quad = {bl, br, tr, bl, tr, tl};
}

void GLRenderer::DrawSpriteRenderer(SpriteRenderer& r, const std::vector<SpriteMask*>& masks) {
    GLuint tex = textures_->Get(*r.sprite);
    if (!tex) tex = textures_->white();
    BatchState st;
    st.program = &sprite_;
    st.texture = tex;
    if (r.maskInteraction != SpriteMaskInteraction::None) {
        std::vector<SpriteMask*> reaching;
        for (SpriteMask* m : masks)
            if (m->Reaches(r)) reaching.push_back(m);
        PrepareStencil(reaching);
        st.stencil = r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? Stencil::Inside : Stencil::Outside;
    }
    scratch_.clear();
    r.BuildMesh(scratch_);
    if (r.drawMode == SpriteDrawMode::Simple) Trim(scratch_, *r.transform(), *r.sprite);
    const Material* mat = r.sharedMaterial.get();
    const std::string& shader = mat ? mat->shader() : std::string();
    if (mat && (shader == kShaderWater || shader == kShaderWave)) {
        Flush();
        st.program = shader == kShaderWater ? &water_ : &wave_;
        float u[std::size(Command{}.uniforms)] = {};
        if (shader == kShaderWater) {
            const WaterIds& ids = Water();
            for (int i = 0; i < 4; ++i) {
                Color c = mat->GetColor(ids.color[i], Color::Clear());
                u[i * 4 + 0] = c.r;
                u[i * 4 + 1] = c.g;
                u[i * 4 + 2] = c.b;
                u[i * 4 + 3] = c.a;
                u[16 + i] = mat->GetFloat(ids.amount[i], -1e9f);
            }
            u[20] = r.HeightOriginY();
            u[21] = mat->GetFloat(ids.surface, 0.35f);
        } else {
            Color c = mat->GetColor(WaveColorId(), Color::White());
            u[0] = c.r;
            u[1] = c.g;
            u[2] = c.b;
            u[3] = c.a;
            u[4] = static_cast<float>(std::fmod(Time::time(), 1000.0));
            u[5] = mat->GetFloat("_Speed", 4.0f);
            u[6] = mat->GetFloat("_Amplitude", 0.06f);
        }
        if (shader == kShaderWater && !projections_.empty()) {
            // Above its top the water shader discards every fragment: a scissor cuts those rows
            // off so that they are not shaded at all; the rows below are drawn as before. The
            // camera is never rotated, so world height runs along the screen's rows.
            const auto& m = projections_.back();
            const float worldPerPixel = 2.0f / (m[5] * static_cast<float>(height_));  // the shader's fwidth(h)
            const float top = u[20] + u[19] + 2 * worldPerPixel;
            const float row = (m[5] * top + m[13] + 1) * 0.5f * static_cast<float>(height_);
            if (!(row > -1.0f)) {  // nothing of it shows (an empty bottle's top is far below)
                haveState_ = false;
                return;
            }
            const int rows = static_cast<int>(std::ceil(std::min(row, static_cast<float>(height_)))) + 1;
            if (rows < height_) {
                st.scissor = true;
                st.sx = 0;
                st.sy = 0;
                st.sw = width_;
                st.sh = rows;
            }
        }
        Apply(st);
        std::copy(std::begin(u), std::end(u), pending_.uniforms);
        Submit(st, scratch_, *r.transform(), r.color, 0);
        Flush();
        haveState_ = false;  // the next batch sets its own uniforms
        return;
    }
    Submit(st, scratch_, *r.transform(), r.color, 0);
}

void GLRenderer::DrawParticles(ParticleSystem& ps) {
    GLuint tex = ps.texture ? textures_->Get(*ps.texture) : textures_->dot();
    if (!tex) tex = textures_->dot();
    BatchState st;
    st.program = &sprite_;
    st.texture = tex;
    if (!haveState_ || !(st == current_)) {
        Flush();
        Apply(st);
    }
    for (const Particle& p : ps.particles()) {
        Color c = ps.ColorOf(p);
        float half = ps.SizeOf(p) / 2;
        Vec3 corners[4] = {RotateZ({-half, -half, 0}, p.rotation), RotateZ({half, -half, 0}, p.rotation),
                           RotateZ({half, half, 0}, p.rotation), RotateZ({-half, half, 0}, p.rotation)};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        pieceStarts_.push_back(static_cast<GLint>(vertices_.size()));
        for (int k : order)
            vertices_.push_back({p.position.x + corners[k].x, p.position.y + corners[k].y, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a, 0});
    }
}

// UI -------------------------------------------------------------------------------------------

void GLRenderer::DrawUI() {
    Flush();
    SetProjection(0, static_cast<float>(width_), 0, static_cast<float>(height_));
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
        else if (auto* txt = dynamic_cast<Text*>(g)) DrawText(*txt, item, base);
    }
    Flush();
    haveState_ = false;
}

void GLRenderer::DrawImage(Image& image, const UIDrawItem& item, const BatchState& base) {
    BatchState st = base;
    st.texture = image.sprite ? textures_->Get(*image.sprite) : textures_->white();
    if (!st.texture) st.texture = textures_->white();
    scratch_.clear();
    image.BuildMesh(scratch_);
    if (scratch_.empty()) return;
    Color c = image.finalColor();
    c.a *= item.alpha;
    Submit(st, scratch_, *image.transform(), c, item.grey);
}

void GLRenderer::DrawText(Text& text, const UIDrawItem& item, const BatchState& base) {
    RectTransform* rt = text.rectTransform();
    if (!rt || !texts_ || text.text.empty()) return;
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
    const TextTexture* tt = texts_->Get(req, frame_);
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
    Submit(st, scratch_, *text.transform(), c, item.grey);
    size_t first = vertices_.size() - scratch_.size();
    // Land the text on whole pixels so that it stays crisp.
    if (vertices_.size() > first) {
        float dx = std::round(vertices_[first].x) - vertices_[first].x;
        float dy = std::round(vertices_[first].y) - vertices_[first].y;
        for (size_t i = first; i < vertices_.size(); ++i) {
            vertices_[i].x += dx;
            vertices_[i].y += dy;
        }
    }
}

}  // namespace engine::sdl
