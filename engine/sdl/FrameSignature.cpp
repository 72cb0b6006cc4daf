#include "engine/sdl/FrameSignature.h"

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/GLProgram.h"
#include "engine/sdl/GLTextures.h"

namespace engine::sdl {

std::uint64_t FrameSignature(const RecordedFrame& f) {
    FrameHasher h;
    h.Word(static_cast<std::uint64_t>(f.width) << 32 | static_cast<std::uint32_t>(f.height));
    h.Bytes(f.vertices.data(), f.vertices.size() * sizeof(FrameVertex));
    for (const auto& m : f.projections) h.Bytes(m.data(), sizeof(float) * m.size());
    for (const FrameCommand& c : f.commands) {
        const BatchState& s = c.state;
        h.Word(static_cast<std::uint64_t>(c.kind) | static_cast<std::uint64_t>(s.stencil) << 8 | static_cast<std::uint64_t>(s.scissor) << 16 |
               static_cast<std::uint64_t>(s.program ? s.program->id() : 0) << 32);
        h.Word(static_cast<std::uint64_t>(s.texture) << 32 | static_cast<std::uint32_t>(c.projection));
        // Textures by upload: a freed name can come back with other pixels.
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

}  // namespace engine::sdl
