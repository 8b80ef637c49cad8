/*
 * Splits UI quads so that areas under later opaque quads are not drawn. CutCovered first collects
 * the occluders, then goes through the quads in drawing order, clips the later occluders to each
 * one, has Uncovered work out what remains and emits that through AppendPiece. Vertices, quad
 * infos and hidden flags are parallel arrays, quad i owning vertices 4i to 4i+3, so they are
 * rebuilt together and swapped in at the end. Occluders are read from the uncut input: one that is
 * itself cut still hides its whole box, because whatever cut it is opaque and drawn later.
 */
#include "engine/ui/OpaqueCuts.h"

#include <algorithm>

namespace eng::opaque_cuts {

namespace {
// A quad is cut only into so many pieces, by so many occluders: beyond that the extra vertices and
// the search cost more than the pixels they spare.
constexpr std::size_t MAX_OCCLUDERS = 24;
constexpr std::size_t MAX_PIECES = 24;
// Judged per quad, as an area: 256 is a 16 by 16 square.
constexpr float MIN_SAVED_PIXELS = 256;

// Area is meaningful only with x0 < x1 and y0 < y1, which Upright establishes before a box is
// measured.
struct Box {
    float x0, y0, x1, y1;
    float Area() const { return (x1 - x0) * (y1 - y0); }
};

// The corners exactly as they are drawn (not the bounds' x + width, which may round otherwise).
Box CornersOf(const std::vector<UiVertex>& vertices, std::size_t quad) {
    const vec2 lo = vertices[quad * 4].position, hi = vertices[quad * 4 + 2].position;
    return {lo.x, lo.y, hi.x, hi.y};
}

// Only quads whose first vertex is their least corner can be cut (a mirrored one is left whole).
bool Upright(const std::vector<UiVertex>& vertices, const UiQuadInfo& info, std::size_t quad) {
    const vec2 lo = vertices[quad * 4].position, hi = vertices[quad * 4 + 2].position;
    return info.axisAligned && lo.x < hi.x && lo.y < hi.y;
}

// Strict comparisons: boxes that merely share an edge do not overlap, so a clipped cutter always
// has some width and height.
bool Overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The sorted grid lines across one side of the box. Limits lo and hi come in once, as cutter edges
// equal to them are skipped: 0 to 100 with a cutter from 20 to 100 gives 0, 20, 100.
std::vector<float> Edges(float lo, float hi, const std::vector<Box>& cutters, bool vertical) {
    std::vector<float> e{lo, hi};
    for (const Box& c : cutters) {
        float a = vertical ? c.y0 : c.x0, b = vertical ? c.y1 : c.x1;
        if (a > lo && a < hi) e.push_back(a);
        if (b > lo && b < hi) e.push_back(b);
    }
    std::sort(e.begin(), e.end());
    e.erase(std::unique(e.begin(), e.end()), e.end());
    return e;
}

// The parts of `box` outside every cutter, as few rectangles: uncovered cells of the grid their edges
// make, joined along rows and then down runs of equal rows.
std::vector<Box> Uncovered(const Box& box, const std::vector<Box>& cutters) {
    // For a box of 0 to 100 both ways with a hole from 25 to 75, the lines are 0, 25, 75, 100. The
    // first row joins into one full-width piece, the middle row gives two side pieces and the last
    // row one more: four pieces with area 7500.
    std::vector<float> xs = Edges(box.x0, box.x1, cutters, false), ys = Edges(box.y0, box.y1, cutters, true);
    std::vector<Box> pieces, previousRow;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<Box> row;
        const float cy = (ys[j] + ys[j + 1]) * 0.5f;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // No cutter edge runs through the inside of a cell, so its centre alone tells whether
            // the whole cell is covered.
            const float cx = (xs[i] + xs[i + 1]) * 0.5f;
            bool covered = std::any_of(cutters.begin(), cutters.end(), [&](const Box& c) {
                return cx > c.x0 && cx < c.x1 && cy > c.y0 && cy < c.y1;
            });
            if (covered) continue;
            // Exact comparison works because both values are copies of the same grid line; a
            // covered cell in between breaks the run.
            if (!row.empty() && row.back().x1 == xs[i])
                row.back().x1 = xs[i + 1];
            else
                row.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
        }
        // A row of the same spans as the one above continues its pieces downwards.
        bool same = row.size() == previousRow.size() &&
                    std::equal(row.begin(), row.end(), previousRow.begin(),
                               [](const Box& a, const Box& b) { return a.x0 == b.x0 && a.x1 == b.x1; });
        // The last row.size() pieces are those of the row above, since every row either appended
        // or extended them. A fully covered row leaves previousRow empty, so pieces are never
        // joined across a gap.
        if (same) {
            for (std::size_t k = 0; k < row.size(); ++k)
                pieces[pieces.size() - row.size() + k].y1 = ys[j + 1];
        } else {
            pieces.insert(pieces.end(), row.begin(), row.end());
        }
        previousRow = row;
    }
    return pieces;
}

// The ends return a or b themselves, so a piece's edge on the quad's original border keeps its
// exact texture coordinate.
float Lerp(float a, float b, float t) {
    return t <= 0.0f ? a : t >= 1.0f ? b : a + (b - a) * t;
}

// Texture coordinates are interpolated from corners 0 and 2 of the whole quad: with u from 0 to 1
// over 200 pixels, a piece starting at 50 gets u 0.25. The colour comes from the first vertex
// alone, so the caller must have checked that all four match.
void AppendPiece(std::vector<UiVertex>& out, const UiVertex* quad, const Box& whole, const Box& piece) {
    const vec2 uvLo = quad[0].uv, uvHi = quad[2].uv;
    auto uvAt = [&](float x, float y) {
        float tx = (x - whole.x0) / (whole.x1 - whole.x0), ty = (y - whole.y0) / (whole.y1 - whole.y0);
        return vec2(Lerp(uvLo.x, uvHi.x, tx), Lerp(uvLo.y, uvHi.y, ty));
    };
    const std::uint32_t color = quad[0].color;
    out.push_back({{piece.x0, piece.y0}, uvAt(piece.x0, piece.y0), color});
    out.push_back({{piece.x1, piece.y0}, uvAt(piece.x1, piece.y0), color});
    out.push_back({{piece.x1, piece.y1}, uvAt(piece.x1, piece.y1), color});
    out.push_back({{piece.x0, piece.y1}, uvAt(piece.x0, piece.y1), color});
}
}  // namespace

float CutCovered(std::vector<UiVertex>& vertices, std::vector<UiQuadInfo>& quads, std::vector<bool>& hidden,
                 float minOccluderPixels) {
    const std::size_t n = quads.size();
    // Filled in rising index order, which the binary search below depends on.
    std::vector<std::size_t> occluders;
    for (std::size_t j = 0; j < n; ++j)
        if (!hidden[j] && quads[j].opaque && Upright(vertices, quads[j], j) &&
            CornersOf(vertices, j).Area() >= minOccluderPixels)
            occluders.push_back(j);
    if (occluders.empty()) return 0;

    std::vector<UiVertex> outVertices;
    std::vector<UiQuadInfo> outQuads;
    std::vector<bool> outHidden;
    outVertices.reserve(vertices.size());
    float saved = 0;
    auto keep = [&](std::size_t i) {
        outVertices.insert(outVertices.end(), vertices.begin() + static_cast<std::ptrdiff_t>(i * 4),
                           vertices.begin() + static_cast<std::ptrdiff_t>(i * 4 + 4));
        outQuads.push_back(quads[i]);
        outHidden.push_back(hidden[i]);
    };
    // Quads of one colour only: a piece of a shaded quad would interpolate its colours afresh.
    auto oneColor = [&](std::size_t i) {
        const UiVertex* v = &vertices[i * 4];
        return v[1].color == v[0].color && v[2].color == v[0].color && v[3].color == v[0].color;
    };
    for (std::size_t i = 0; i < n; ++i) {
        // These quads are only exempt from being cut; an opaque one with several colours can still
        // be an occluder for earlier quads.
        if (hidden[i] || !Upright(vertices, quads[i], i) || !oneColor(i)) {
            keep(i);
            continue;
        }
        const Box box = CornersOf(vertices, i);
        std::vector<Box> cutters;
        // Starts past the quad itself and everything drawn before it: for occluders 2, 5, 9 and
        // quad 5, only 9 is tried.
        auto later = std::upper_bound(occluders.begin(), occluders.end(), i);
        // Stopping at the limit is harmless to the picture: an occluder left out means that less
        // is cut away.
        for (auto it = later; it != occluders.end() && cutters.size() < MAX_OCCLUDERS; ++it) {
            Box c = CornersOf(vertices, *it);
            if (!Overlaps(c, box)) continue;
            cutters.push_back({std::max(c.x0, box.x0), std::max(c.y0, box.y0), std::min(c.x1, box.x1),
                               std::min(c.y1, box.y1)});
        }
        if (cutters.empty()) {
            keep(i);
            continue;
        }
        std::vector<Box> pieces = Uncovered(box, cutters);
        float left = 0;
        // The pieces do not overlap, so their sum is the visible area, and ground shared by
        // several cutters is counted as saved only once.
        for (const Box& p : pieces) left += p.Area();
        // The saving test comes before the empty case, so a fully covered quad of 200 pixels is
        // still drawn.
        if (pieces.size() > MAX_PIECES || box.Area() - left < MIN_SAVED_PIXELS) {
            keep(i);
            continue;
        }
        saved += box.Area() - left;
        if (pieces.empty()) {
            keep(i);
            // The quad stays in the arrays with its flag set, rather than being dropped.
            outHidden.back() = true;
            continue;
        }
        for (const Box& p : pieces) {
            AppendPiece(outVertices, &vertices[i * 4], box, p);
            // A piece inherits everything but the bounds from its quad.
            UiQuadInfo info = quads[i];
            info.bounds = UiRect::MinMax({p.x0, p.y0}, {p.x1, p.y1});
            outQuads.push_back(info);
            outHidden.push_back(false);
        }
    }
    // Once a quad has been split, indices taken before the call no longer point at the same quads.
    vertices.swap(outVertices);
    quads.swap(outQuads);
    hidden.swap(outHidden);
    return saved;
}

}  // namespace eng::opaque_cuts
