#pragma once
// The OpenGL ES 3.0 renderer: reads the scene each frame and draws the cameras' world (sprite
// renderers with their materials and masks, particles) and then the canvases. Needs a current
// GL context (Window) for its whole life.
#include <cstdint>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"
#include "engine/sdl/GLProgram.h"

namespace engine {
class SpriteRenderer;
class Transform;
class SpriteMask;
class ParticleSystem;
class Image;
class Text;
struct UIDrawItem;
}  // namespace engine

namespace engine::sdl {

class GLTextures;
class TextCache;

class GLRenderer : public IRenderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False (logged) when the shaders do not build; the renderer then draws nothing.
    bool ok() const { return ok_; }

    void BeginFrame() override;
    void DrawScene() override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // GL errors seen so far (checked once a frame) and the draw calls of the last frame.
    long glErrors() const { return glErrors_; }
    int drawCalls() const { return drawCalls_; }
    size_t cachedTexts() const;
    size_t cachedTextures() const;

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float grey;
    };
    enum class Stencil { Off, Inside, Outside };
    struct BatchState {
        const GLProgram* program = nullptr;
        GLuint texture = 0;
        Stencil stencil = Stencil::Off;
        bool scissor = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        bool operator==(const BatchState&) const = default;
    };

    void SetProjection(float left, float right, float bottom, float top);
    void Submit(const BatchState& state, const std::vector<MeshVertex>& mesh, const Transform& t, Color color, float grey);
    void Flush();
    void Apply(const BatchState& s);

    void DrawWorld();
    void DrawSpriteRenderer(SpriteRenderer& r, const std::vector<SpriteMask*>& masks);
    void PrepareStencil(const std::vector<SpriteMask*>& reaching);
    void DrawParticles(ParticleSystem& p);
    void DrawUI();
    void DrawImage(Image& image, const UIDrawItem& item, const BatchState& base);
    void DrawText(Text& text, const UIDrawItem& item, const BatchState& base);

    bool ok_ = false;
    GLProgram sprite_, water_, wave_;
    GLuint vao_ = 0, vbo_ = 0;
    std::unique_ptr<GLTextures> textures_;
    std::unique_ptr<TextCache> texts_;
    float proj_[16] = {};
    std::vector<Vertex> vertices_;
    std::vector<MeshVertex> scratch_;
    BatchState current_;
    bool haveState_ = false;
    std::vector<const SpriteMask*> stencilMasks_;
    bool stencilValid_ = false;
    long frame_ = 0;
    long glErrors_ = 0;
    int drawCalls_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::sdl
