#include "engine/sdl/FrameSteps.h"

#include <algorithm>
#include <utility>

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/GLProgram.h"
#include "engine/sdl/GLTextures.h"

namespace engine::sdl {

void DescribeSteps(const RecordedFrame& f, FrameDamage& damage, std::vector<PixelBox>& bounds, StepPieces* spans) {
    const PixelBox screen{0, 0, f.width, f.height};
    bounds.assign(f.commands.size(), PixelBox{});
    if (spans) {
        spans->begin.assign(f.commands.size() + 1, 0);
        spans->pieces.clear();
    }
    damage.Begin(f.width, f.height);
    // The masks of the set in use: what a stencil test reads depends on all of them.
    std::uint64_t set = 0;
    size_t next = 0;  // into pieceStarts
    std::vector<std::pair<std::uint64_t, PixelBox>> pieces;
    for (size_t i = 0; i < f.commands.size(); ++i) {
        const FrameCommand& c = f.commands[i];
        const BatchState& s = c.state;
        if (spans) spans->begin[i] = spans->pieces.size();
        FrameHasher kind, state;
        kind.Word(static_cast<std::uint64_t>(c.kind) | static_cast<std::uint64_t>(s.stencil) << 8 |
                  static_cast<std::uint64_t>(s.program ? s.program->id() : 0) << 32);
        kind.Word(s.texture);
        kind.Word(TextureSerial(s.texture));
        if (c.kind == FrameCommand::Kind::Clear) {
            state.Float(c.clear.r);
            state.Float(c.clear.g);
            state.Float(c.clear.b);
            set = 0;
            bounds[i] = screen;
            damage.AddStep(kind.h, state.h, screen);
            continue;
        }
        if (c.kind == FrameCommand::Kind::ClearStencil) {
            set = 1;
            damage.AddStep(kind.h, state.h, {});
            continue;
        }
        PixelBox limit = screen;
        if (s.scissor) limit = PixelBox{s.sx, s.sy, s.sx + std::max(0, s.sw), s.sy + std::max(0, s.sh)}.Intersect(screen);
        state.Word(static_cast<std::uint64_t>(s.scissor));
        state.Bytes(&limit, sizeof limit);
        if (static_cast<size_t>(c.projection) < f.projections.size())
            state.Bytes(f.projections[static_cast<size_t>(c.projection)].data(), 16 * sizeof(float));
        state.Bytes(c.uniforms, sizeof c.uniforms);
        if (s.stencil != Stencil::Off) state.Word(set);
        // Its pieces: from each recorded start within it to the next.
        pieces.clear();
        const GLint end = c.first + c.count;
        while (next < f.pieceStarts.size() && f.pieceStarts[next] <= c.first) ++next;
        GLint from = c.first;
        PixelBox all;
        auto piece = [&](GLint a, GLint b) {
            FrameHasher h;
            h.Bytes(f.vertices.data() + a, static_cast<size_t>(b - a) * sizeof(FrameVertex));
            const PixelBox box = f.BoundsOf(a, b - a, c.projection, limit);
            pieces.push_back({h.h, box});
            if (spans) spans->pieces.push_back({a, b - a, box});
            all = all.Union(box);
        };
        for (; next < f.pieceStarts.size() && f.pieceStarts[next] < end; ++next) {
            piece(from, f.pieceStarts[next]);
            from = f.pieceStarts[next];
        }
        if (from < end) piece(from, end);
        if (c.kind == FrameCommand::Kind::DrawMask) {
            FrameHasher m;
            m.Word(set);
            m.Word(state.h);
            m.Word(kind.h);
            for (const auto& [hash, box] : pieces) m.Word(hash);
            set = m.h;
        }
        bounds[i] = all;
        damage.AddStep(kind.h, state.h, all);
        for (const auto& [hash, box] : pieces) damage.AddPiece(hash, box);
    }
    if (spans) spans->begin[f.commands.size()] = spans->pieces.size();
}

}  // namespace engine::sdl
