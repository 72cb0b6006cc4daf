#pragma once
// Which parts of the screen a recorded frame changes against the frame kept from before, so that
// a renderer that keeps its last frame need draw only those parts again.
//
// A frame is described as its steps in order, each with the pieces it draws (a sprite, a
// particle) and their screen bounds. Steps of the two frames are paired by kind, in order; a
// pixel that no unpaired step, changed step or changed piece reaches is touched by the same
// pieces in the same order in both frames, so it comes out the same.
#include <cstdint>
#include <vector>

namespace engine {

// Pixels x0 <= x < x1, y0 <= y < y1, counted from the bottom left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelBox Intersect(const PixelBox& o) const;
    // The box around both; an empty one adds nothing.
    PixelBox Union(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

class FrameDamage {
public:
    // Starts describing a new frame of the given size.
    void Begin(int width, int height);
    // One step. Steps are paired by `kind` (what sort of step it is); `state` is all else it
    // draws with except its vertices (a paired step whose state differs changes all it covers);
    // `bounds` is every pixel it can touch (a clear: the whole screen; none for a step that
    // draws nothing by itself).
    void AddStep(std::uint64_t kind, std::uint64_t state, PixelBox bounds);
    // A piece of the last step's vertices, in drawing order: a hash of them and their bounds.
    void AddPiece(std::uint64_t hash, PixelBox bounds);

    // The boxes, at most maxBoxes of them, outside which the frame described equals the kept
    // one (none when nothing changed). False when the whole frame is to be drawn: no frame is
    // kept, its size differs, the frames are too long to pair, or the boxes would cover more
    // than `wholeShare` of the screen (drawing it all at once then costs less).
    bool Compare(std::vector<PixelBox>& boxes, int maxBoxes, float wholeShare = 0.6f) const;
    // The frame described is the one now kept (it was drawn); Forget: none is.
    void Keep();
    void Forget() { havePrevious_ = false; }

    // Merges overlapping boxes, then the pairs that cost the fewest extra pixels, until at most
    // maxBoxes are left; the result covers every pixel of the input.
    static std::vector<PixelBox> Merge(std::vector<PixelBox> boxes, int maxBoxes);

private:
    struct Step {
        std::uint64_t kind, state;
        PixelBox bounds;
        std::uint32_t firstPiece, pieces;
    };
    struct Piece {
        std::uint64_t hash;
        PixelBox bounds;
    };
    struct Frame {
        int width = 0, height = 0;
        std::vector<Step> steps;
        std::vector<Piece> pieces;
    };
    void ComparePieces(const Step& a, const Step& b, std::vector<PixelBox>& out) const;

    Frame current_, previous_;
    bool havePrevious_ = false;
};

}  // namespace engine
