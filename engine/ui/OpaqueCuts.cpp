#include "engine/ui/OpaqueCuts.h"

#include <algorithm>
#include <optional>

#include "engine/render/Texture2D.h"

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

// The parts of `box` outside every cutter (or, with `inside`, under one), as few rectangles: cells of
// the grid their edges make, joined along rows and then down runs of equal rows.
std::vector<Box> Uncovered(const Box& box, const std::vector<Box>& cutters, bool inside = false) {
    std::vector<float> xs = Edges(box.x0, box.x1, cutters, false), ys = Edges(box.y0, box.y1, cutters, true);
    std::vector<Box> pieces, previousRow;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<Box> row;
        const float cy = (ys[j] + ys[j + 1]) * 0.5f;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const float cx = (xs[i] + xs[i + 1]) * 0.5f;
            bool covered = std::any_of(cutters.begin(), cutters.end(), [&](const Box& c) {
                return cx > c.x0 && cx < c.x1 && cy > c.y0 && cy < c.y1;
            });
            if (covered != inside) continue;
            if (!row.empty() && row.back().x1 == xs[i])
                row.back().x1 = xs[i + 1];
            else
                row.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
        }
        // A row of the same spans as the one above continues its pieces downwards.
        bool same = row.size() == previousRow.size() &&
                    std::equal(row.begin(), row.end(), previousRow.begin(),
                               [](const Box& a, const Box& b) { return a.x0 == b.x0 && a.x1 == b.x1; });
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

// Boxes within `gap` of each other joined into the box around them, until none are that near: a line
// of glyphs becomes one box, so that what is cut around it stays a few pieces.
std::vector<Box> JoinNear(std::vector<Box> boxes, float gap) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < boxes.size() && !joined; ++a)
            for (std::size_t b = a + 1; b < boxes.size() && !joined; ++b) {
                const Box& p = boxes[a];
                const Box& q = boxes[b];
                if (p.x0 - gap < q.x1 && q.x0 - gap < p.x1 && p.y0 - gap < q.y1 && q.y0 - gap < p.y1) {
                    boxes[a] = {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1),
                                std::max(p.y1, q.y1)};
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                }
            }
    }
    return boxes;
}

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

bool OneColor(const std::vector<UiVertex>& vertices, std::size_t i) {
    const UiVertex* v = &vertices[i * 4];
    return v[1].color == v[0].color && v[2].color == v[0].color && v[3].color == v[0].color;
}

bool ContainsBox(const Box& outer, const Box& inner) {
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 && inner.y1 <= outer.y1;
}

// The box around a quad as drawn, turned or not.
Box BoxOf(const std::vector<UiVertex>& vertices, const std::vector<UiQuadInfo>& quads, std::size_t i) {
    const UiRect& b = quads[i].bounds;
    return Upright(vertices, quads[i], i) ? CornersOf(vertices, i)
                                          : Box{b.xMin(), b.yMin(), b.xMax(), b.yMax()};
}

// What a quad's texture gives every pixel in red, green and blue, when it gives all the same.
std::optional<vec3> TexelRgb(const UiQuadInfo& q) {
    if (q.texture.kind == UiTextureRef::Kind::Atlas) return vec3(1);  // glyphs and plain colour
    if (q.texture.id == nullptr) return std::nullopt;
    return static_cast<const Texture2D*>(q.texture.id)->UniformRgb();
}

// A translucent quad looks this far back for the opaque quad it lies on, past at most so many
// quads drawn between them over it.
constexpr std::size_t LOOK_BACK_QUADS = 64;
constexpr std::size_t MAX_BETWEEN = 32;
constexpr float JOIN_GAP = 24;

// Where the layer lies on one opaque quad of one colour (`base`) with only `between` drawn over it
// since: its pieces clear of `between` paint one colour.
struct Flattening {
    std::size_t base;
    std::vector<Box> between;
};

std::optional<Flattening> FindBase(const std::vector<UiVertex>& vertices,
                                   const std::vector<UiQuadInfo>& quads, const std::vector<bool>& hidden,
                                   std::size_t t) {
    const Box box = CornersOf(vertices, t);
    Flattening f;
    for (std::size_t j = t, looked = 0; j-- > 0 && looked < LOOK_BACK_QUADS; ++looked) {
        if (hidden[j]) continue;
        const Box b = BoxOf(vertices, quads, j);
        if (!Overlaps(b, box)) continue;
        const UiQuadInfo& q = quads[j];
        if (q.opaque && Upright(vertices, q, j) && OneColor(vertices, j) && ContainsBox(b, box) &&
            TexelRgb(q)) {
            f.base = j;
            f.between = JoinNear(std::move(f.between), JOIN_GAP);
            return f;
        }
        if (f.between.size() >= MAX_BETWEEN) return std::nullopt;
        f.between.push_back(b);
    }
    return std::nullopt;
}

}  // namespace

int FlattenOntoOpaque(std::vector<UiVertex>& vertices, std::vector<UiQuadInfo>& quads,
                      std::vector<bool>& hidden, UiTextureRef plain, vec2 whiteUv) {
    const std::size_t n = quads.size();
    std::vector<UiVertex> outVertices;
    std::vector<UiQuadInfo> outQuads;
    std::vector<bool> outHidden;
    outVertices.reserve(vertices.size());
    int flattened = 0;
    for (std::size_t t = 0; t < n; ++t) {
        const UiQuadInfo& top = quads[t];
        std::optional<Flattening> f;
        std::optional<vec3> topTexel;
        if (!hidden[t] && !top.opaque && top.opaqueTexels && Upright(vertices, top, t) &&
            OneColor(vertices, t))
            topTexel = TexelRgb(top);
        if (topTexel) f = FindBase(vertices, quads, hidden, t);
        const Box box = CornersOf(vertices, t);
        std::vector<Box> clear = f ? Uncovered(box, f->between) : std::vector<Box>{};
        std::vector<Box> under = f ? Uncovered(box, f->between, true) : std::vector<Box>{};
        if (!f || clear.empty() || clear.size() + under.size() > MAX_PIECES) {
            outVertices.insert(outVertices.end(), vertices.begin() + static_cast<std::ptrdiff_t>(t * 4),
                               vertices.begin() + static_cast<std::ptrdiff_t>(t * 4 + 4));
            outQuads.push_back(top);
            outHidden.push_back(hidden[t]);
            continue;
        }
        // Over the base alone the layer paints the blend of the two colours, as the blending would.
        const vec4 tc = UiMesh::UnpackColor(vertices[t * 4].color);
        const vec3 below = vec3(UiMesh::UnpackColor(vertices[f->base * 4].color)) * *TexelRgb(quads[f->base]);
        const std::uint32_t color =
            UiMesh::PackColor(vec4(glm::mix(below, vec3(tc) * *topTexel, tc.a), 1.0f));
        for (const Box& p : clear) {
            AppendPiece(outVertices, &vertices[t * 4], box, p);
            for (std::size_t k = outVertices.size() - 4; k < outVertices.size(); ++k) {
                outVertices[k].color = color;
                outVertices[k].uv = whiteUv;
            }
            outQuads.push_back({UiRect::MinMax({p.x0, p.y0}, {p.x1, p.y1}), plain, true, true, true});
            outHidden.push_back(false);
        }
        for (const Box& p : under) {
            AppendPiece(outVertices, &vertices[t * 4], box, p);
            UiQuadInfo info = top;
            info.bounds = UiRect::MinMax({p.x0, p.y0}, {p.x1, p.y1});
            outQuads.push_back(info);
            outHidden.push_back(false);
        }
        ++flattened;
    }
    vertices.swap(outVertices);
    quads.swap(outQuads);
    hidden.swap(outHidden);
    return flattened;
}

float CutCovered(std::vector<UiVertex>& vertices, std::vector<UiQuadInfo>& quads, std::vector<bool>& hidden,
                 float minOccluderPixels) {
    const std::size_t n = quads.size();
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
    for (std::size_t i = 0; i < n; ++i) {
        // Quads of one colour only: a piece of a shaded quad would interpolate its colours afresh.
        if (hidden[i] || !Upright(vertices, quads[i], i) || !OneColor(vertices, i)) {
            keep(i);
            continue;
        }
        const Box box = CornersOf(vertices, i);
        std::vector<Box> cutters;
        auto later = std::upper_bound(occluders.begin(), occluders.end(), i);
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
        for (const Box& p : pieces) left += p.Area();
        if (pieces.size() > MAX_PIECES || box.Area() - left < MIN_SAVED_PIXELS) {
            keep(i);
            continue;
        }
        saved += box.Area() - left;
        if (pieces.empty()) {
            keep(i);
            outHidden.back() = true;
            continue;
        }
        for (const Box& p : pieces) {
            AppendPiece(outVertices, &vertices[i * 4], box, p);
            UiQuadInfo info = quads[i];
            info.bounds = UiRect::MinMax({p.x0, p.y0}, {p.x1, p.y1});
            outQuads.push_back(info);
            outHidden.push_back(false);
        }
    }
    vertices.swap(outVertices);
    quads.swap(outQuads);
    hidden.swap(outHidden);
    return saved;
}

}  // namespace eng::opaque_cuts
