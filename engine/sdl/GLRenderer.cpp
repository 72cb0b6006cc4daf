#include "engine/sdl/GLRenderer.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/sdl/FrameReplay.h"
#include "engine/sdl/FrameSignature.h"
#include "engine/sdl/FrameSteps.h"
#include "engine/sdl/GLTextures.h"
#include "engine/sdl/ScreenReadback.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/UIRecorder.h"
#include "engine/sdl/WorldRecorder.h"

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

}  // namespace

bool GLRenderer::NeedsScreenStencil() { return !kKeepFrame; }

GLRenderer::GLRenderer() {
    std::string error;
    if (!programs_.Build(error)) {
        Log::Error("GLRenderer: shaders do not build: " + error);
        return;
    }
    replay_ = std::make_unique<FrameReplay>(programs_);
    textures_ = std::make_unique<GLTextures>();
    texts_ = std::make_unique<TextCache>();
    world_ = std::make_unique<WorldRecorder>(frame_, *textures_, programs_);
    ui_ = std::make_unique<UIRecorder>(frame_, *textures_, *texts_, programs_.sprite);
    ok_ = true;
}

GLRenderer::~GLRenderer() {
    for (GLsync& f : inFlight_)
        if (f) glDeleteSync(f);
}

size_t GLRenderer::cachedTexts() const { return texts_ ? texts_->size() : 0; }
size_t GLRenderer::cachedTextures() const { return textures_ ? textures_->count() : 0; }

void GLRenderer::Record() {
    prepared_.reset();
    frame_.Begin(Screen::width(), Screen::height());
    if (ok_) {
        world_->Record();
        ui_->Record(frameNumber_);
        frame_.Flush();
    }
    recorded_ = true;
}

ReplayRange GLRenderer::BackgroundCopy() {
    // Made only for a background seen two frames running: one that changes every frame (an
    // animated first sprite) would cost a whole extra draw each frame.
    const size_t steps = BackgroundSteps(frame_);
    const std::uint64_t key = steps ? LeadingStepsSignature(frame_, steps) : 0;
    const bool steady = steps && key == backgroundLast_;
    backgroundLast_ = key;
    if (!steady) return {};
    if (!background_.Ensure(frame_.width, frame_.height)) return {};
    if (!background_.valid || backgroundHeld_ != key) {
        glBindFramebuffer(GL_FRAMEBUFFER, background_.framebuffer());
        drawCalls_ += replay_->Draw(frame_, bounds_, nullptr, ReplayRange{0, steps, 0});
        background_.valid = true;
        backgroundHeld_ = key;
    }
    return ReplayRange{steps, static_cast<size_t>(-1), background_.framebuffer()};
}

bool GLRenderer::PrepareFrame() {
    Record();
    prepared_ = FrameSignature(frame_);
    return !haveDrawn_ || prepared_ != lastDrawn_;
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
    DescribeSteps(frame_, damage_, bounds_, &pieces_);
    const int width = frame_.width, height = frame_.height;
    // Frames are drawn into a kept frame and copied to the screen, so that a frame need redraw
    // only what changed since the last; the first one too, or the second would be drawn whole
    // again (the copy, in the screen's own layout, is a plain memory copy for a software driver).
    drawCalls_ = 0;
    if (kKeepFrame && ok_ && kept_.Ensure(width, height)) {
        std::vector<PixelBox> boxes;
        // Steps are told apart by their textures' uploads (TextureSerial), so a text or picture
        // made anew, even under a freed name, damages only where it is drawn.
        const bool partial = kept_.valid && damage_.Compare(boxes, kDamageBoxes);
        const ReplayRange range = BackgroundCopy();
        glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer());
        drawCalls_ += replay_->Draw(frame_, bounds_, partial ? &boxes : nullptr, range, &pieces_);
        kept_.CopyToScreen();
        ++drawCalls_;
        damage_.Keep();
        kept_.valid = true;
        ++redraws_.kept;
        if (!partial) {
            ++redraws_.whole;
            redraws_.share += 1;
        } else if (width > 0 && height > 0) {
            long long area = 0;
            for (const PixelBox& b : boxes) area += b.area();
            redraws_.share += static_cast<double>(area) / (static_cast<double>(width) * height);
        }
    } else {
        if (ok_) drawCalls_ = replay_->Draw(frame_, bounds_, nullptr);
        kept_.valid = false;
        damage_.Forget();
    }
    // PrepareFrame's, when it recorded this frame: the frame has not changed since.
    lastDrawn_ = prepared_ ? *prepared_ : FrameSignature(frame_);
    haveDrawn_ = true;
    recorded_ = false;
}

void GLRenderer::EndFrame() {
#ifndef __EMSCRIPTEN__
    // Wait for the frame before last, then mark this one. (A browser keeps its own frames in
    // flight, and WebGL refuses a client wait of any length.)
    GLsync& oldest = inFlight_[frameNumber_ % 2];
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
            Log::Error(std::string("GLRenderer: GL error ") + code + " in frame " + std::to_string(frameNumber_));
        }
        ++glErrors_;
    }
    ++frameNumber_;
    if (texts_ && frameNumber_ % 60 == 0) texts_->Evict(frameNumber_);
}

bool GLRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!ok_) return false;
    width = Screen::width();
    height = Screen::height();
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return ReadRows(0, height, rgba.data());
}

bool GLRenderer::ReadRows(int top, int rows, std::uint8_t* rgba) {
    if (!ok_) return false;
    return ReadScreenRows(Screen::width(), Screen::height(), top, rows, rgba);
}

}  // namespace engine::sdl
