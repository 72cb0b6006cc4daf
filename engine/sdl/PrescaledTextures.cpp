#include "engine/sdl/PrescaledTextures.h"

#include <array>

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/GLTextures.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

namespace {

constexpr size_t kMaxMade = 32;
// Frames one is kept unasked for (a level's board comes and goes).
constexpr long kKeepFrames = 120;

}  // namespace

PrescaledTextures::~PrescaledTextures() {
    for (auto& [key, e] : made_)
        if (e.texture) glDeleteTextures(1, &e.texture);
}

bool PrescaledTextures::Worth(int w, int h, int pw, int ph, int sw, int sh) {
    // Drawn smaller along both sides, so that the draw reads a coarser level than the first.
    return pw > 0 && ph > 0 && pw < w && ph < h && WorthOwnTexture(static_cast<long long>(pw) * ph, sw, sh);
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
    GLuint made = MakeTargetTexture(pw, ph, GL_LINEAR), framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    if (AttachTexture(framebuffer, made)) {
        // The whole picture over the whole texture, each texel read as a pixel of the draw is:
        // the plain program in white gives the premultiplied texel itself.
        const FrameVertex bl{0, 0, 0, 0, 1, 1, 1, 1, 0}, br{1, 0, 1, 0, 1, 1, 1, 1, 0}, tr{1, 1, 1, 1, 1, 1, 1, 1, 0}, tl{0, 1, 0, 1, 1, 1, 1, 1, 0};
        const FrameVertex quad[6] = {bl, br, tr, bl, tr, tl};
        const std::array<float, 16> unit{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        const GLint viewport[4] = {0, 0, pw, ph};
        draw_.Draw(framebuffer, viewport, viewport, quad, 6, unit, texture);
    } else {
        glDeleteTextures(1, &made);
        made = 0;
    }
    glDeleteFramebuffers(1, &framebuffer);
    return made;
}

}  // namespace engine::sdl
