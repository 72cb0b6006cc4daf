/*
 * Finds the screen boxes where a newly described frame differs from the kept one. A caller runs
 * Begin, then each AddStep followed by its AddPiece calls, then Compare, and Keep once the frame
 * is to be the new reference. Compare changes neither frame; it gathers the bounds of whatever
 * differs in both, clips them to the screen and merges them.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <limits>

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    // Boxes that do not meet come out inverted, for example x from 6 to 4, which empty() reports
    // as empty.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::Union(const PixelBox& o) const {
    // Without these checks an empty box at the origin would stretch the union down to (0, 0).
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void FrameDamage::Begin(int width, int height) {
    current_.width = width;
    current_.height = height;
    current_.steps.clear();
    current_.pieces.clear();
}

void FrameDamage::AddStep(std::uint64_t kind, std::uint64_t state, PixelBox bounds) {
    // The step's pieces start at the present end of the shared array, so those added before the
    // next step form one unbroken range.
    current_.steps.push_back({kind, state, bounds, static_cast<std::uint32_t>(current_.pieces.size()), 0});
}

void FrameDamage::AddPiece(std::uint64_t hash, PixelBox bounds) {
    // A piece needs a step to own it; one added before any step is dropped.
    if (current_.steps.empty()) return;
    current_.pieces.push_back({hash, bounds});
    ++current_.steps.back().pieces;
}

void FrameDamage::Keep() {
    // Swapping reuses the buffers, but leaves the older frame in current_, so Begin must run
    // before new steps are added.
    std::swap(previous_, current_);
    havePrevious_ = true;
}

void FrameDamage::ComparePieces(const Step& a, const Step& b, std::vector<PixelBox>& out) const {
    const Piece* pa = previous_.pieces.data() + a.firstPiece;
    const Piece* pb = current_.pieces.data() + b.firstPiece;
    size_t na = a.pieces, nb = b.pieces;
    // Pieces the same at the start and at the end; of the rest, pairs at the same place when as
    // many are left on both sides (a sprite changed), otherwise all of them (one came or went).
    size_t head = 0;
    while (head < na && head < nb && pa[head].hash == pb[head].hash) ++head;
    while (na > head && nb > head && pa[na - 1].hash == pb[nb - 1].hash) --na, --nb;
    // With hashes A B C D against A X C E, three are left on each side: B/X and D/E are reported
    // and C is skipped.
    if (na - head == nb - head) {
        for (size_t i = head; i < na; ++i)
            if (pa[i].hash != pb[i].hash) {
                // Both bounds are needed: the old place must be repainted as well as the new one.
                out.push_back(pa[i].bounds);
                out.push_back(pb[i].bounds);
            }
        return;
    }
    // With A B C against A C, the common start and end leave only B, so just its box is reported.
    for (size_t i = head; i < na; ++i) out.push_back(pa[i].bounds);
    for (size_t i = head; i < nb; ++i) out.push_back(pb[i].bounds);
}

bool FrameDamage::Compare(std::vector<PixelBox>& boxes, int maxBoxes, float wholeShare) const {
    boxes.clear();
    if (!havePrevious_ || previous_.width != current_.width || previous_.height != current_.height) return false;
    const std::vector<Step>& a = previous_.steps;
    const std::vector<Step>& b = current_.steps;
    std::vector<PixelBox> changed;
    auto pair = [&](const Step& x, const Step& y) {
        if (x.state != y.state) {
            changed.push_back(x.bounds);
            changed.push_back(y.bounds);
        } else {
            ComparePieces(x, y, changed);
        }
    };
    // Steps paired by kind as a longest common subsequence (a step that came or went leaves the
    // rest paired), after the common start and end.
    size_t head = 0, na = a.size(), nb = b.size();
    while (head < na && head < nb && a[head].kind == b[head].kind) ++head;
    while (na > head && nb > head && a[na - 1].kind == b[nb - 1].kind) --na, --nb;
    for (size_t i = 0; i < head; ++i) pair(a[i], b[i]);
    // The common ends have equal length, so i and j run out together.
    for (size_t i = na, j = nb; i < a.size(); ++i, ++j) pair(a[i], b[j]);
    const size_t n = na - head, m = nb - head;
    if (n > 0 && m > 0) {
        // Bounds the table's time and memory. It also keeps the lengths within 16 bits, as the
        // shorter side can be at most 512 steps.
        if (n * m > (1u << 18)) return false;
        // len[i][j]: the longest common subsequence of a[head+i..] and b[head+j..].
        std::vector<std::uint16_t> len((n + 1) * (m + 1), 0);
        auto at = [&](size_t i, size_t j) -> std::uint16_t& { return len[i * (m + 1) + j]; };
        // Filled backwards because each cell reads the next row and column; the extra row and
        // column of zeros stand for a side that has run out.
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) = a[head + i].kind == b[head + j].kind ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                                : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        // Kinds 1 2 3 against 2 4: dropping 1 keeps the match on 2, so 1 is reported, 2 is paired,
        // then 3 and 4 are reported.
        while (i < n && j < m) {
            if (a[head + i].kind == b[head + j].kind && at(i, j) == at(i + 1, j + 1) + 1) {
                pair(a[head + i], b[head + j]);
                ++i, ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                changed.push_back(a[head + i++].bounds);
            } else {
                changed.push_back(b[head + j++].bounds);
            }
        }
        for (; i < n; ++i) changed.push_back(a[head + i].bounds);
        for (; j < m; ++j) changed.push_back(b[head + j].bounds);
    } else {
        for (size_t i = head; i < na; ++i) changed.push_back(a[i].bounds);
        for (size_t j = head; j < nb; ++j) changed.push_back(b[j].bounds);
    }
    const PixelBox screen{0, 0, current_.width, current_.height};
    std::vector<PixelBox> inside;
    inside.reserve(changed.size());
    for (const PixelBox& c : changed) {
        PixelBox r = c.Intersect(screen);
        if (!r.empty()) inside.push_back(r);
    }
    boxes = Merge(std::move(inside), maxBoxes);
    long long area = 0;
    for (const PixelBox& r : boxes) area += r.area();
    // Merged boxes never overlap, so the sum counts no pixel twice. On a 100 by 100 screen with a
    // share of 0.6, 6001 pixels already mean a full redraw.
    if (static_cast<double>(area) > static_cast<double>(wholeShare) * static_cast<double>(screen.area())) {
        boxes.clear();
        return false;
    }
    return true;
}

std::vector<PixelBox> FrameDamage::Merge(std::vector<PixelBox> in, int maxBoxes) {
    std::vector<PixelBox> out;
    // Adds a box, swallowing every box it overlaps (and again for what the union overlaps).
    auto add = [&out](PixelBox r) {
        // The search starts over after each union, because the grown box may reach boxes that were
        // already passed. Each round removes one from out, so it ends.
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < out.size(); ++k)
                if (!r.Intersect(out[k]).empty()) {
                    r = r.Union(out[k]);
                    out[k] = out.back();
                    out.pop_back();
                    grew = true;
                    break;
                }
        }
        out.push_back(r);
    };
    for (const PixelBox& r : in)
        if (!r.empty()) add(r);
    // At least one box is allowed, as the loop below needs two boxes to find a pair.
    const size_t most = static_cast<size_t>(std::max(1, maxBoxes));
    while (out.size() > most) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                // The pixels the union adds: 2 by 2 boxes at x 0 and x 4 on the same row join to 6
                // by 2, so 12 - 8 = 4.
                const long long extra = out[i].Union(out[j]).area() - out[i].area() - out[j].area();
                if (extra < best) best = extra, bi = i, bj = j;
            }
        PixelBox u = out[bi].Union(out[bj]);
        // bj is the larger index and must go first; removing bi first could move the box at bj
        // into its slot.
        out[bj] = out.back();
        out.pop_back();
        out[bi] = out.back();
        out.pop_back();
        // Goes through add because the union may now overlap a third box.
        add(u);
    }
    return out;
}

}  // namespace engine
