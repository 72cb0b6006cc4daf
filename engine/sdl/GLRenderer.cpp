#include "engine/sdl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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
    textures_ = std::make_unique<GLTextures>();
    texts_ = std::make_unique<TextCache>();
    ok_ = true;
}

GLRenderer::~GLRenderer() {
    texts_.reset();
    textures_.reset();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

size_t GLRenderer::cachedTexts() const { return texts_ ? texts_->size() : 0; }
size_t GLRenderer::cachedTextures() const { return textures_ ? textures_->count() : 0; }

void GLRenderer::SetProjection(float l, float r, float b, float t) {
    std::fill(std::begin(proj_), std::end(proj_), 0.0f);
    proj_[0] = 2 / (r - l);
    proj_[5] = 2 / (t - b);
    proj_[10] = -1;
    proj_[12] = -(r + l) / (r - l);
    proj_[13] = -(t + b) / (t - b);
    proj_[15] = 1;
    haveState_ = false;
}

void GLRenderer::Apply(const BatchState& s) {
    glUseProgram(s.program->id());
    glUniformMatrix4fv(s.program->Uniform("u_proj"), 1, GL_FALSE, proj_);
    glUniform1i(s.program->Uniform("u_tex"), 0);
    if (s.program == &sprite_) glUniform1f(s.program->Uniform("u_alphaCutoff"), 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    if (s.stencil == Stencil::Off) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(s.stencil == Stencil::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
    }
    if (s.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.sx, s.sy, std::max(0, s.sw), std::max(0, s.sh));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    current_ = s;
    haveState_ = true;
}

void GLRenderer::Flush() {
    if (vertices_.empty()) return;
    if (!haveState_) Apply(current_);
    // Uploading a texture (a new text, a sprite's first use) rebinds the unit while a batch is
    // pending: bind the batch's own texture again.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, current_.texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void GLRenderer::Submit(const BatchState& state, const std::vector<MeshVertex>& mesh, const Transform& t, Color c, float grey) {
    if (!haveState_ || !(state == current_)) {
        Flush();
        Apply(state);
    }
    for (const MeshVertex& m : mesh) {
        Vec3 w = t.TransformPoint({m.pos.x, m.pos.y, 0});
        vertices_.push_back({w.x, w.y, m.uv.x, m.uv.y, c.r, c.g, c.b, c.a, grey});
    }
}

void GLRenderer::BeginFrame() {
    width_ = Screen::width();
    height_ = Screen::height();
    drawCalls_ = 0;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    haveState_ = false;
    stencilValid_ = false;
}

void GLRenderer::DrawScene() {
    if (!ok_) return;
    DrawWorld();
    DrawUI();
    Flush();
}

void GLRenderer::EndFrame() {
    Flush();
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
    Flush();
    width = Screen::width();
    height = Screen::height();
    std::vector<std::uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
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
            glDisable(GL_SCISSOR_TEST);
            glClearColor(b.r, b.g, b.b, 1);
            glStencilMask(0xFF);
            glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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
    glDisable(GL_STENCIL_TEST);
    haveState_ = false;
}

void GLRenderer::PrepareStencil(const std::vector<SpriteMask*>& reaching) {
    std::vector<const SpriteMask*> set(reaching.begin(), reaching.end());
    if (stencilValid_ && set == stencilMasks_) return;
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glUseProgram(sprite_.id());
    glUniformMatrix4fv(sprite_.Uniform("u_proj"), 1, GL_FALSE, proj_);
    glUniform1i(sprite_.Uniform("u_tex"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteMask* m : set) {
        GLuint tex = textures_->Get(*m->sprite);
        if (!tex) tex = textures_->white();
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1f(sprite_.Uniform("u_alphaCutoff"), m->alphaCutoff);
        scratch_.clear();
        Vec2 size = m->sprite->worldSize();
        mesh::AppendQuad(scratch_, {-m->sprite->pivot.x * size.x, -m->sprite->pivot.y * size.y, size.x, size.y});
        for (const MeshVertex& v : scratch_) {
            Vec3 w = m->transform()->TransformPoint({v.pos.x, v.pos.y, 0});
            vertices_.push_back({w.x, w.y, v.uv.x, v.uv.y, 1, 1, 1, 1, 0});
        }
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        ++drawCalls_;
        vertices_.clear();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilMasks_ = std::move(set);
    stencilValid_ = true;
    haveState_ = false;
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
    const Material* mat = r.sharedMaterial.get();
    const std::string& shader = mat ? mat->shader() : std::string();
    if (mat && (shader == kShaderWater || shader == kShaderWave)) {
        Flush();
        st.program = shader == kShaderWater ? &water_ : &wave_;
        Apply(st);
        const GLProgram& p = *st.program;
        if (shader == kShaderWater) {
            const WaterIds& ids = Water();
            float colors[16], tops[4];
            for (int i = 0; i < 4; ++i) {
                Color c = mat->GetColor(ids.color[i], Color::Clear());
                colors[i * 4 + 0] = c.r;
                colors[i * 4 + 1] = c.g;
                colors[i * 4 + 2] = c.b;
                colors[i * 4 + 3] = c.a;
                tops[i] = mat->GetFloat(ids.amount[i], -1e9f);
            }
            glUniform4fv(p.Uniform("u_layerColor"), 4, colors);
            glUniform1fv(p.Uniform("u_top"), 4, tops);
            glUniform1f(p.Uniform("u_originY"), r.HeightOriginY());
            glUniform1f(p.Uniform("u_surfaceLight"), mat->GetFloat(ids.surface, 0.35f));
        } else {
            Color c = mat->GetColor(WaveColorId(), Color::White());
            glUniform4f(p.Uniform("u_waveColor"), c.r, c.g, c.b, c.a);
            glUniform1f(p.Uniform("u_time"), static_cast<float>(std::fmod(Time::time(), 1000.0)));
            glUniform1f(p.Uniform("u_speed"), mat->GetFloat("_Speed", 4.0f));
            glUniform1f(p.Uniform("u_amplitude"), mat->GetFloat("_Amplitude", 0.06f));
        }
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
        for (int k : order)
            vertices_.push_back({p.position.x + corners[k].x, p.position.y + corners[k].y, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a, 0});
    }
}

// UI -------------------------------------------------------------------------------------------

void GLRenderer::DrawUI() {
    Flush();
    glDisable(GL_STENCIL_TEST);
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
    glDisable(GL_SCISSOR_TEST);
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
