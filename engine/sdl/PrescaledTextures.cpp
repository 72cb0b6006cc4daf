#include "engine/sdl/PrescaledTextures.h"

#include <array>

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/FrameVertexLayout.h"
#include "engine/sdl/GLTextures.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

namespace {

// Smaller pictures cost little as they are; one of more than a sixteenth of the screen (a
// page's background, held apart already) would hold a texture nearly the screen's size.
constexpr long long kMinArea = 4096;
constexpr long long kScreenShare = 16;
constexpr size_t kMaxMade = 32;
// Frames one is kept unasked for (a level's board comes and goes).
constexpr long kKeepFrames = 120;

}  // namespace

PrescaledTextures::~PrescaledTextures() {
    for (auto& [key, e] : made_)
        if (e.texture) glDeleteTextures(1, &e.texture);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PrescaledTextures::Worth(int w, int h, int pw, int ph, int sw, int sh) {
    const long long area = static_cast<long long>(pw) * ph;
    // Drawn smaller along both sides, so that the draw reads a coarser level than the first.
    return pw > 0 && ph > 0 && pw < w && ph < h && area >= kMinArea && area * kScreenShare <= static_cast<long long>(sw) * sh;
}

void PrescaledTextures::NextFrame() {
    ++frame_;
    seenLast_.swap(seenNow_);
    seenNow_.clear();
    for (auto it = made_.begin(); it != made_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint PrescaledTextures::Find(GLuint texture, int pw, int ph) {
    FrameHasher key;
    key.Word(TextureSerial(texture));
    key.Word(static_cast<std::uint64_t>(pw) << 32 | static_cast<std::uint32_t>(ph));
    auto it = made_.find(key.h);
    if (it != made_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    seenNow_.insert(key.h);
    if (!seenLast_.count(key.h) || made_.size() >= kMaxMade) return 0;
    const GLuint made = Make(texture, pw, ph);  // a failed one is remembered as such (0)
    made_[key.h] = {made, frame_};
    return made;
}

GLuint PrescaledTextures::Make(GLuint texture, int pw, int ph) {
    GLint drawFb = 0, readFb = 0, viewport[4] = {}, vao = 0, buffer = 0, program = 0, bound = 0;
    GLboolean mask[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFb);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFb);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLenum caps[3] = {GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST};
    GLboolean was[3];
    for (int i = 0; i < 3; ++i) was[i] = glIsEnabled(caps[i]);

    GLuint made = 0;
    glGenTextures(1, &made);
    RegisterTexture(made);
    glBindTexture(GL_TEXTURE_2D, made);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, pw, ph);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The whole picture over the whole texture, each texel read as a pixel of the draw is:
        // the plain program in white gives the premultiplied texel itself, unblended.
        glViewport(0, 0, pw, ph);
        for (GLenum cap : caps) glDisable(cap);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (!vao_) {
            glGenVertexArrays(1, &vao_);
            glGenBuffers(1, &vbo_);
            glBindVertexArray(vao_);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            SetFrameVertexLayout();
        }
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const FrameVertex bl{0, 0, 0, 0, 1, 1, 1, 1, 0}, br{1, 0, 1, 0, 1, 1, 1, 1, 0}, tr{1, 1, 1, 1, 1, 1, 1, 1, 0}, tl{0, 1, 0, 1, 1, 1, 1, 1, 0};
        const FrameVertex quad[6] = {bl, br, tr, bl, tr, tl};
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        const std::array<float, 16> unit{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glUseProgram(programs_.plain.id());
        glUniformMatrix4fv(programs_.loc[DrawPrograms::kPlain].proj, 1, GL_FALSE, unit.data());
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDeleteFramebuffers(1, &fb);
    if (!complete) {
        glDeleteTextures(1, &made);
        made = 0;
    }

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFb));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFb));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    glUseProgram(static_cast<GLuint>(program));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    for (int i = 0; i < 3; ++i) {
        if (was[i]) glEnable(caps[i]);
        else glDisable(caps[i]);
    }
    return made;
}

}  // namespace engine::sdl
