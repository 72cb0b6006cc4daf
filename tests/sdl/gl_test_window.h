#pragma once
// A hidden window with the GL renderer for drawing tests (SDL's offscreen driver by default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/GLRenderer.h"
#include "engine/sdl/Window.h"
#include "tests/support/CleanSlate.h"

namespace gltest {

struct Pixel {
    int r, g, b;
};

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        engine::Sprites::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::WindowOptions o;
        o.width = width_;
        o.height = height_;
        o.hidden = true;
        o.vsync = false;
        o.stencil = screenStencil_;
        std::string error;
        if (!window_.Open(o, error)) GTEST_SKIP() << "no GL window here: " << error;
        renderer_ = std::make_unique<engine::sdl::GLRenderer>();
        ASSERT_TRUE(renderer_->ok());
        engine::Engine::Get().SetRenderHook([this] {
            renderer_->BeginFrame();
            renderer_->DrawScene();
            if (capture_) renderer_->ReadPixels(pixels_, w_, h_);
            renderer_->EndFrame();
            window_.Swap();
        });
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        renderer_.reset();
        window_.Close();
        engine::Screen::SetSize(720, 1280);
    }
    // Steps one frame and keeps its pixels.
    void Frame() {
        capture_ = true;
        testsupport::StepFrames(1);
        capture_ = false;
    }
    // Pixel at x, y counted from the bottom-left, as the scene's screen points are.
    Pixel At(int x, int y) const {
        size_t i = (static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    static const engine::Sprite* Solid(const std::string& name, int w, int h, float ppu, unsigned char alpha = 255) {
        engine::ImageData img;
        img.width = w;
        img.height = h;
        img.rgba.assign(static_cast<size_t>(w * h * 4), 255);
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = alpha;
        return engine::Sprites::Create(name, std::move(img), {0.5f, 0.5f}, ppu);
    }

    int width_ = 160, height_ = 240;
    bool screenStencil_ = true;  // as a renderer that draws masks straight onto the screen needs
    engine::sdl::Window window_;
    std::unique_ptr<engine::sdl::GLRenderer> renderer_;
    std::vector<std::uint8_t> pixels_;
    int w_ = 0, h_ = 0;
    bool capture_ = false;
};

}  // namespace gltest
