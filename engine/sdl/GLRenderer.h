#pragma once
// The OpenGL ES 3.0 renderer: reads the scene each frame and draws the cameras' world (sprite
// renderers with their materials and masks, particles) and then the canvases. A frame is first
// recorded (vertices and a list of commands) and then replayed in one upload with only the
// state changes it needs; a frame recorded equal to the last drawn one need not be drawn at all.
// Needs a current GL context (Window) for its whole life.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"
#include "engine/sdl/GLProgram.h"

namespace engine {
class SpriteRenderer;
class Sprite;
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

    // Records the frame the scene shows now; false when it is the frame last drawn, unchanged.
    bool PrepareFrame();
    void BeginFrame() override;
    // Replays the recorded frame (recording it first if PrepareFrame was not called).
    void DrawScene() override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool ReadRows(int top, int rows, std::uint8_t* rgba) override;

    // GL errors seen so far (checked once a frame) and the draw calls of the last frame.
    long glErrors() const { return glErrors_; }
    int drawCalls() const { return drawCalls_; }
    // Frames drawn into the kept frame, how many of them whole, and the shares of the screen
    // they redrew, summed.
    struct Redraws {
        long kept = 0, whole = 0;
        double share = 0;
    };
    const Redraws& redraws() const { return redraws_; }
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
    // One step of a recorded frame.
    struct Command {
        enum class Kind { Clear, ClearStencil, Draw, DrawMask } kind = Kind::Draw;
        Color clear;
        BatchState state;
        int projection = 0;  // index into projections_
        GLint first = 0;
        GLsizei count = 0;
        // The water's layer colours, tops, origin and surface light; the wave's colour, time,
        // speed and amplitude; a mask's alpha cut-off.
        float uniforms[22] = {};
    };
    static constexpr int kWaterUniforms = 22, kWaveUniforms = 7;

    void SetProjection(float left, float right, float bottom, float top);
    void Submit(const BatchState& state, const std::vector<MeshVertex>& mesh, const Transform& t, Color color, float grey);
    void Flush();
    void Apply(const BatchState& s);
    void Record();
    // Each command's bounds and the frame's description for its damage.
    void Describe();
    PixelBox BoundsOf(GLint first, GLsizei count, int projection, PixelBox limit) const;
    // Draws the recorded frame, whole or only inside the boxes given.
    void Replay(const std::vector<PixelBox>* clips);
    std::uint64_t Signature() const;
    bool EnsureKeptFrame();

    void DrawWorld();
    void DrawSpriteRenderer(SpriteRenderer& r, const std::vector<SpriteMask*>& masks);
    void PrepareStencil(const std::vector<SpriteMask*>& reaching);
    // Cuts a sprite's quad down to where its texels can show at the scale it is drawn at.
    void Trim(std::vector<MeshVertex>& quad, const Transform& t, const Sprite& sprite) const;
    void DrawParticles(ParticleSystem& p);
    void DrawUI();
    void DrawImage(Image& image, const UIDrawItem& item, const BatchState& base);
    void DrawText(Text& text, const UIDrawItem& item, const BatchState& base);

    bool ok_ = false;
    GLProgram sprite_, water_, wave_;
    // Uniform locations, looked up once: sprite, water, wave.
    struct Locations {
        GLint proj = -1, cutoff = -1, layerColor = -1, top = -1, originY = -1, surface = -1;
        GLint waveColor = -1, time = -1, speed = -1, amplitude = -1;
    };
    Locations loc_[3];
    GLuint vao_ = 0, vbo_ = 0;
    size_t vboCapacity_ = 0;
    std::unique_ptr<GLTextures> textures_;
    std::unique_ptr<TextCache> texts_;
    std::vector<std::array<float, 16>> projections_;
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    std::vector<MeshVertex> scratch_;
    // The batch being recorded: its state, uniforms and first vertex.
    BatchState current_;
    bool haveState_ = false;
    Command pending_;
    size_t batchStart_ = 0;
    std::vector<const SpriteMask*> stencilMasks_;
    bool stencilValid_ = false;
    // Where each piece (a sprite, a particle, a mask) of the frame starts in vertices_.
    std::vector<GLint> pieceStarts_;
    // Per command, the pixels it can touch (filled by Describe).
    std::vector<PixelBox> bounds_;
    std::vector<std::pair<std::uint64_t, PixelBox>> pieces_;
    // The last frame drawn, kept in a buffer of the screen's size and copied to the screen (see
    // DrawScene), and what it holds.
    GLuint keptFbo_ = 0, keptColor_ = 0, keptStencil_ = 0;
    int keptW_ = 0, keptH_ = 0;
    bool keptValid_ = false, keptFailed_ = false, keptBgra_ = false;
    FrameDamage damage_;
    Redraws redraws_;
    bool recorded_ = false;
    bool haveDrawn_ = false;
    std::uint64_t lastDrawn_ = 0;
    // Fences of the frames handed to the driver and not yet known finished: at most two frames
    // in flight, or a driver that never presents (the offscreen one) queues them without bound.
    GLsync inFlight_[2] = {nullptr, nullptr};
    long frame_ = 0;
    long glErrors_ = 0;
    int drawCalls_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::sdl
