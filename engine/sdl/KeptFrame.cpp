#include "engine/sdl/KeptFrame.h"

#include <cstring>

#include <GLES2/gl2ext.h>
#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::sdl {

KeptFrame::~KeptFrame() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_ && bgra_) glDeleteTextures(1, &color_);
    else if (color_) glDeleteRenderbuffers(1, &color_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
}

bool KeptFrame::Ensure(int width, int height) {
    if (failed_) return false;
    if (fbo_ && width_ == width && height_ == height) return true;
    if (!fbo_) {
        // The copy to the screen needs a single-sampled screen; otherwise every frame is drawn
        // whole, straight onto it.
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples != 0) {
            failed_ = true;
            return false;
        }
        // In the screen's own channel order when the driver has it (Mesa's screens are BGRA):
        // the copy to the screen is then a plain memory copy.
        bool flipY = false;
        GLint extensions = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
        for (GLint i = 0; i < extensions; ++i) {
            const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            if (name && std::strcmp(name, "GL_EXT_texture_format_BGRA8888") == 0) bgra_ = true;
            if (name && std::strcmp(name, "GL_MESA_framebuffer_flip_y") == 0) flipY = true;
        }
        glGenFramebuffers(1, &fbo_);
        if (bgra_) glGenTextures(1, &color_);
        else glGenRenderbuffers(1, &color_);
        if (!stencilOf_) glGenRenderbuffers(1, &stencil_);
#ifdef GL_FRAMEBUFFER_FLIP_Y_MESA
        // Mesa keeps a window's rows top first and rasterizes onto it upside down, so that an
        // edge through pixel centres takes the pixels on its other side; the kept frame is laid
        // out the same way, so that it gets the pixels drawing straight onto the screen gives.
        auto parameter = reinterpret_cast<PFNGLFRAMEBUFFERPARAMETERIMESAPROC>(SDL_GL_GetProcAddress("glFramebufferParameteriMESA"));
        if (flipY && parameter) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
            parameter(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        }
#else
        (void)flipY;
#endif
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (bgra_) {
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    } else {
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    }
    if (stencil_) {
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    } else if (stencilOf_ && stencilOf_->stencil_ && stencilOf_->width_ == width && stencilOf_->height_ == height) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilOf_->stencil_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    valid = false;
    if (!complete) {
        failed_ = true;
        Log::Warning(!stencilOf_ ? "GLRenderer: no offscreen buffer for the kept frame; every frame is drawn whole"
                                  : "GLRenderer: no offscreen buffer for the background; it is drawn in every box");
    }
    return complete;
}

void KeptFrame::CopyToScreen() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::sdl
