#include "engine/sdl/WorldRecorder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/GLTextures.h"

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

void WorldRecorder::Record() {
    stencilValid_ = false;  // a new frame's stencil holds nothing yet
    bakes_->NextFrame();
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) return;
    std::vector<WorldDrawItem> items = CollectWorldDrawItems();
    std::vector<SpriteMask*> masks = CollectSpriteMasks();
    for (Camera* cam : cameras) {
        frame_.Flush();
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            Color b = cam->backgroundColor;
            // Nothing drawn yet: this clear replaces the frame's own instead of following it.
            if (frame_.commands.size() == 1 && frame_.commands[0].kind == FrameCommand::Kind::Clear) {
                frame_.commands[0].clear = b;
            } else {
                FrameCommand clear;
                clear.kind = FrameCommand::Kind::Clear;
                clear.clear = b;
                frame_.commands.push_back(clear);
            }
            stencilValid_ = false;
        }
        Vec3 p = cam->transform()->position();
        Vec2 h = cam->halfExtents();
        frame_.SetProjection(p.x - h.x, p.x + h.x, p.y - h.y, p.y + h.y);
        for (const WorldDrawItem& item : items) {
            if (item.sprite) DrawSpriteRenderer(*item.sprite, masks);
            else if (item.particles) DrawParticles(*item.particles);
        }
        frame_.Flush();
    }
    frame_.Break();
}

void WorldRecorder::PrepareStencil(const std::vector<SpriteMask*>& reaching) {
    std::vector<const SpriteMask*> set(reaching.begin(), reaching.end());
    if (stencilValid_ && set == stencilMasks_) return;
    frame_.Flush();
    FrameCommand clear;
    clear.kind = FrameCommand::Kind::ClearStencil;
    frame_.commands.push_back(clear);
    for (const SpriteMask* m : set) {
        GLuint tex = textures_.Get(*m->sprite);
        if (!tex) tex = textures_.white();
        FrameCommand draw;
        draw.kind = FrameCommand::Kind::DrawMask;
        draw.state.program = &programs_.mask;
        draw.state.texture = tex;
        draw.projection = static_cast<int>(frame_.projections.size()) - 1;
        draw.uniforms[0] = m->alphaCutoff;
        draw.first = static_cast<GLint>(frame_.vertices.size());
        frame_.pieceStarts.push_back(draw.first);
        scratch_.clear();
        Vec2 size = m->sprite->worldSize();
        mesh::AppendQuad(scratch_, {-m->sprite->pivot.x * size.x, -m->sprite->pivot.y * size.y, size.x, size.y});
        QuadSides sides;
        if (const std::vector<TexelBounds>* levels = textures_.Bounds(*m->sprite); levels && DrawnSides(scratch_, *m->transform(), sides))
            Trim(scratch_, *levels, sides);
        for (const MeshVertex& v : scratch_) {
            Vec3 w = m->transform()->TransformPoint({v.pos.x, v.pos.y, 0});
            frame_.vertices.push_back({w.x, w.y, v.uv.x, v.uv.y, 1, 1, 1, 1, 0});
        }
        draw.count = static_cast<GLsizei>(frame_.vertices.size()) - draw.first;
        frame_.commands.push_back(draw);
    }
    frame_.SkipAdded();
    stencilMasks_ = std::move(set);
    stencilValid_ = true;
    frame_.Break();
}

bool WorldRecorder::DrawnSides(const std::vector<MeshVertex>& quad, const Transform& t, QuadSides& q) const {
    if (quad.size() != 6 || frame_.projections.empty()) return false;
    // A simple quad (see mesh::AppendQuad): its corners at uv (0,0), (1,0) and (0,1).
    const MeshVertex* corner[3] = {nullptr, nullptr, nullptr};
    for (const MeshVertex& v : quad) {
        if (v.uv.x == 0 && v.uv.y == 0) corner[0] = &v;
        else if (v.uv.x == 1 && v.uv.y == 0) corner[1] = &v;
        else if (v.uv.x == 0 && v.uv.y == 1) corner[2] = &v;
        else if (!(v.uv.x == 1 && v.uv.y == 1)) return false;
    }
    if (!corner[0] || !corner[1] || !corner[2]) return false;
    q.origin = corner[0]->pos, q.alongU = corner[1]->pos - q.origin, q.alongV = corner[2]->pos - q.origin;
    const auto& m = frame_.projections.back();
    auto pixels = [&](Vec2 local) {
        const Vec3 a = t.TransformPoint({q.origin.x, q.origin.y, 0}), b = t.TransformPoint({q.origin.x + local.x, q.origin.y + local.y, 0});
        const float dx = (b.x - a.x) * m[0] * 0.5f * static_cast<float>(frame_.width), dy = (b.y - a.y) * m[5] * 0.5f * static_cast<float>(frame_.height);
        return std::sqrt(dx * dx + dy * dy);
    };
    q.lu = pixels(q.alongU), q.lv = pixels(q.alongV);
    return q.lu > 0 && q.lv > 0;
}

bool WorldRecorder::Large(const std::vector<TexelBounds>& levels, const QuadSides& q) const {
    const int pw = static_cast<int>(std::lround(q.lu)), ph = static_cast<int>(std::lround(q.lv));
    return SpriteBakes::Worth(levels[0].w, levels[0].h, pw, ph, frame_.width, frame_.height);
}

bool WorldRecorder::DrawLarge(const SpriteRenderer& r, BatchState& st) {
    piece_.clear();
    for (const MeshVertex& v : scratch_) {
        const Vec3 w = r.transform()->TransformPoint({v.pos.x, v.pos.y, 0});
        piece_.push_back({w.x, w.y, v.uv.x, v.uv.y, r.color.r, r.color.g, r.color.b, r.color.a, 0});
    }
    const auto& m = frame_.projections.back();
    const std::uint64_t key = SpriteBakes::Key(piece_, st.texture, m, frame_.width, frame_.height);
    // A moving piece is read from its mip chain as always: a copy of its picture at the drawn
    // size, read with one more bilinear step, softens its sharp edges by up to half a pixel.
    if (!bakes_->Resting(key)) return false;
    SpriteBakes::Baked baked;
    if (!bakes_->Find(key, piece_, st.texture, m, frame_.width, frame_.height, baked)) return false;
    st.texture = baked.texture;
    frame_.Continue(st);
    frame_.pieceStarts.push_back(static_cast<GLint>(frame_.vertices.size()));
    SpriteBakes::AppendQuad(baked, m, frame_.width, frame_.height, frame_.vertices);
    return true;
}

void WorldRecorder::Trim(std::vector<MeshVertex>& quad, const std::vector<TexelBounds>& levels, const QuadSides& q) const {
    const Vec2 origin = q.origin, alongU = q.alongU, alongV = q.alongV;
    const float lu = q.lu, lv = q.lv;
    // Texels a pixel along each side, and so the coarsest level the filter reads (trilinear:
    // the level of the scale and the one above it).
    const TexelBounds& base = levels[0];
    if (base.x1 <= base.x0) return;
    const float scale = std::max(static_cast<float>(base.w) / lu, static_cast<float>(base.h) / lv);
    const int coarsest = scale <= 1 ? 0 : std::min(static_cast<int>(levels.size()) - 1, static_cast<int>(std::floor(std::log2(scale))) + 1);
    // A bilinear read half a texel or more outside a level's bounds reads only transparent
    // texels there, which every program discards.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (int k = 0; k <= coarsest; ++k) {
        const TexelBounds& b = levels[static_cast<size_t>(k)];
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

void WorldRecorder::DrawSpriteRenderer(SpriteRenderer& r, const std::vector<SpriteMask*>& masks) {
    GLuint tex = textures_.Get(*r.sprite);
    if (!tex) tex = textures_.white();
    BatchState st;
    st.program = &programs_.plain;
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
    const bool shaded = mat && (shader == kShaderWater || shader == kShaderWave);
    // A simple quad's sides on the screen, found once for the bake's check and the trim.
    const std::vector<TexelBounds>* levels = r.drawMode == SpriteDrawMode::Simple ? textures_.Bounds(*r.sprite) : nullptr;
    QuadSides sides;
    const bool simple = levels && DrawnSides(scratch_, *r.transform(), sides);
    // Only the plain program's pictures are baked: the water and the wave change with their values.
    const bool large = simple && !shaded && st.stencil == Stencil::Off && Large(*levels, sides);
    if (simple) Trim(scratch_, *levels, sides);
    if (large && DrawLarge(r, st)) return;
    if (shaded) {
        frame_.Flush();
        st.program = shader == kShaderWater ? &programs_.water : &programs_.wave;
        float u[std::size(FrameCommand{}.uniforms)] = {};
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
        if (shader == kShaderWater && !frame_.projections.empty()) {
            // Above its top the water shader discards every fragment: a scissor cuts those rows
            // off so that they are not shaded at all; the rows below are drawn as before. The
            // camera is never rotated, so world height runs along the screen's rows.
            const auto& m = frame_.projections.back();
            const float worldPerPixel = 2.0f / (m[5] * static_cast<float>(frame_.height));  // the shader's fwidth(h)
            const float top = u[20] + u[19] + 2 * worldPerPixel;
            const float row = (m[5] * top + m[13] + 1) * 0.5f * static_cast<float>(frame_.height);
            if (!(row > -1.0f)) {  // nothing of it shows (an empty bottle's top is far below)
                frame_.Break();
                return;
            }
            const int rows = static_cast<int>(std::ceil(std::min(row, static_cast<float>(frame_.height)))) + 1;
            if (rows < frame_.height) {
                st.scissor = true;
                st.sx = 0;
                st.sy = 0;
                st.sw = frame_.width;
                st.sh = rows;
            }
        }
        frame_.Apply(st);
        std::copy(std::begin(u), std::end(u), frame_.pending().uniforms);
        frame_.Submit(st, scratch_, *r.transform(), r.color, 0);
        frame_.Flush();
        frame_.Break();  // the next batch sets its own uniforms
        return;
    }
    frame_.Submit(st, scratch_, *r.transform(), r.color, 0);
}

void WorldRecorder::DrawParticles(ParticleSystem& ps) {
    GLuint tex = ps.texture ? textures_.Get(*ps.texture) : textures_.dot();
    if (!tex) tex = textures_.dot();
    BatchState st;
    st.program = &programs_.plain;
    st.texture = tex;
    frame_.Continue(st);
    for (const Particle& p : ps.particles()) {
        Color c = ps.ColorOf(p);
        float half = ps.SizeOf(p) / 2;
        Vec3 corners[4] = {RotateZ({-half, -half, 0}, p.rotation), RotateZ({half, -half, 0}, p.rotation),
                           RotateZ({half, half, 0}, p.rotation), RotateZ({-half, half, 0}, p.rotation)};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        frame_.pieceStarts.push_back(static_cast<GLint>(frame_.vertices.size()));
        for (int k : order)
            frame_.vertices.push_back({p.position.x + corners[k].x, p.position.y + corners[k].y, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a, 0});
    }
}

}  // namespace engine::sdl
