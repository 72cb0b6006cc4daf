#include "engine/sdl/FrameSignature.h"

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/GLProgram.h"
#include "engine/sdl/GLTextures.h"

namespace engine::sdl {

namespace {

void HashCommand(FrameHasher& h, const FrameCommand& c) {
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
    // Two floats a word: every command hashes its uniforms, mostly zeros, each frame.
    h.Bytes(c.uniforms, sizeof c.uniforms);
}

}  // namespace

std::uint64_t FrameSignature(const RecordedFrame& f) {
    FrameHasher h;
    h.Word(static_cast<std::uint64_t>(f.width) << 32 | static_cast<std::uint32_t>(f.height));
    h.Bytes(f.vertices.data(), f.vertices.size() * sizeof(FrameVertex));
    for (const auto& m : f.projections) h.Bytes(m.data(), sizeof(float) * m.size());
    for (const FrameCommand& c : f.commands) HashCommand(h, c);
    return h.h;
}

size_t BackgroundSteps(const RecordedFrame& f) {
    if (f.commands.size() < 2 || f.commands[0].kind != FrameCommand::Kind::Clear) return 0;
    const FrameCommand& c = f.commands[1];
    return c.kind == FrameCommand::Kind::Draw && c.state.stencil == Stencil::Off ? 2 : 0;
}

std::uint64_t LeadingStepsSignature(const RecordedFrame& f, size_t steps) {
    FrameHasher h;
    h.Word(static_cast<std::uint64_t>(f.width) << 32 | static_cast<std::uint32_t>(f.height));
    for (size_t i = 0; i < steps && i < f.commands.size(); ++i) {
        const FrameCommand& c = f.commands[i];
        HashCommand(h, c);
        if (c.kind == FrameCommand::Kind::Clear || c.kind == FrameCommand::Kind::ClearStencil) continue;
        h.Bytes(f.vertices.data() + c.first, static_cast<size_t>(c.count) * sizeof(FrameVertex));
        if (c.projection >= 0 && static_cast<size_t>(c.projection) < f.projections.size())
            h.Bytes(f.projections[static_cast<size_t>(c.projection)].data(), 16 * sizeof(float));
    }
    return h.h;
}

}  // namespace engine::sdl
