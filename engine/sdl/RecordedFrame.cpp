#include "engine/sdl/RecordedFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine::sdl {

void RecordedFrame::Begin(int w, int h) {
    width = w;
    height = h;
    vertices.clear();
    commands.clear();
    projections.clear();
    pieceStarts.clear();
    batchStart_ = 0;
    haveState_ = false;
    FrameCommand clear;
    clear.kind = FrameCommand::Kind::Clear;
    clear.clear = Color{0, 0, 0, 1};
    commands.push_back(clear);
}

void RecordedFrame::SetProjection(float l, float r, float b, float t) {
    std::array<float, 16> m{};
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -1;
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[15] = 1;
    projections.push_back(m);
    haveState_ = false;
}

void RecordedFrame::Apply(const BatchState& s) {
    current_ = s;
    haveState_ = true;
    pending_ = FrameCommand{};
    pending_.state = s;
    pending_.projection = static_cast<int>(projections.size()) - 1;
    batchStart_ = vertices.size();
}

void RecordedFrame::Flush() {
    if (vertices.size() <= batchStart_) return;
    pending_.kind = FrameCommand::Kind::Draw;
    pending_.state = current_;
    pending_.first = static_cast<GLint>(batchStart_);
    pending_.count = static_cast<GLsizei>(vertices.size() - batchStart_);
    commands.push_back(pending_);
    batchStart_ = vertices.size();
}

void RecordedFrame::Continue(const BatchState& s) {
    if (haveState_ && s == current_) return;
    Flush();
    Apply(s);
}

void RecordedFrame::Submit(const BatchState& state, const std::vector<MeshVertex>& mesh, const Transform& t, Color c, float grey) {
    Continue(state);
    pieceStarts.push_back(static_cast<GLint>(vertices.size()));
    for (const MeshVertex& m : mesh) {
        Vec3 w = t.TransformPoint({m.pos.x, m.pos.y, 0});
        vertices.push_back({w.x, w.y, m.uv.x, m.uv.y, c.r, c.g, c.b, c.a, grey});
    }
}

PixelBox RecordedFrame::BoundsOf(GLint first, GLsizei count, int projection, PixelBox limit) const {
    if (count <= 0) return {};
    if (projection < 0 || static_cast<size_t>(projection) >= projections.size()) return limit;
    const auto& m = projections[static_cast<size_t>(projection)];
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (GLsizei k = 0; k < count; ++k) {
        const FrameVertex& v = vertices[static_cast<size_t>(first + k)];
        const float px = (m[0] * v.x + m[12] + 1) * 0.5f * static_cast<float>(width);
        const float py = (m[5] * v.y + m[13] + 1) * 0.5f * static_cast<float>(height);
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return limit;
    // Clamped first, as a float past int's range does not convert.
    auto whole = [](float f) { return static_cast<int>(std::clamp(f, -1e7f, 1e7f)); };
    const PixelBox box{whole(std::floor(x0)) - 1, whole(std::floor(y0)) - 1, whole(std::ceil(x1)) + 1, whole(std::ceil(y1)) + 1};
    return box.Intersect(limit);
}

}  // namespace engine::sdl
