#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlCommon.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/OpaqueCuts.h"
#include "engine/ui/UiShadeFold.h"

namespace eng {

namespace {
// The UI is painted in drawing order with no depth buffer: a batch only gathers quads that nothing
// drawn between them overlaps, so the order of overlapping quads is kept.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Single-channel textures (the atlas) sample as (1, 1, 1, a), so glyphs, plain colour and sprites
// share this one shader.
constexpr const char* FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";
// Plain colour (the atlas's white texel, which samples as exactly 1) needs no texture read, opaque or
// blended.
constexpr const char* FLAT_FRAGMENT = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
// The overdraw view: one in red for every fragment shaded.
constexpr const char* COUNTING_FRAGMENT = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0);
}
)";

// A quad may move back past this many batches that it does not overlap, to join one with its
// texture and blending; a batch of more quads than this is not searched quad by quad and counts as
// overlapping whatever its box touches.
constexpr int LOOK_BACK_BATCHES = 8;
constexpr std::size_t SEARCHED_BATCH_QUADS = 64;
// Opaque quads smaller than this share of the screen are not used to hide other quads (each quad is
// tested against every such occluder); those of at least this many pixels hide the cameras' pixels
// under them (one scissored depth clear each), up to a number of them.
constexpr float OCCLUDER_SHARE = 0.01f;
constexpr float HIDING_PIXELS = 1024;
constexpr std::size_t MAX_HIDING_RECTS = 64;

struct Program {
    std::unique_ptr<GlProgram> program;
    int screen = -1, texture = -1;
};

struct Batch {
    UiTextureRef texture;
    bool opaque = false;  // drawn without blending
    bool plain = false;   // samples only the atlas's white: drawn with the flat program
    UiRect box;
    std::vector<std::uint32_t> quads;
};

struct GpuState {
    Program shaded, flat, counting;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t generation = 0;
    std::shared_ptr<Texture2D> atlasTexture;
    std::uint64_t atlasSizeSeen = ~0ull;
    std::uint64_t uploads = 0;
    int drawCalls = 0;
    bool registered = false;
    bool failed = false;

    // The frame prepared before the cameras drew, all canvases in drawing order.
    bool prepared = false;
    std::vector<UiVertex> vertices;
    std::vector<UiQuadInfo> quads;
    std::vector<bool> hidden;
    std::vector<bool> plain;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    int hiddenQuads = 0;
    bool foldShades = true;
    int foldedShades = 0;
    bool plainColour = true;
};

GpuState& State() {
    static GpuState s;
    return s;
}

bool Link(Program& p, const char* name, const char* fragment) {
    p.program = GlProgram::Compile(name, VERTEX, fragment, {{"aPosition", 0}, {"aUv", 1}, {"aColor", 2}});
    if (!p.program) return false;
    p.screen = p.program->UniformLocation("uScreen");
    p.texture = p.program->UniformLocation("uTexture");
    return true;
}

bool EnsureGpu(GpuState& s) {
    if (s.shaded.program && s.shaded.program->valid() && gl::Alive(s.generation)) return true;
    if (s.failed && gl::Alive(s.generation)) return false;
    // A new context (or the first): everything GL is made again; the old names died with their context.
    s.generation = GraphicsContext::generation();
    s.failed = !Link(s.shaded, "UI/Canvas", FRAGMENT) || !Link(s.flat, "UI/Canvas flat", FLAT_FRAGMENT) ||
               !Link(s.counting, "UI/Canvas overdraw", COUNTING_FRAGMENT);
    if (s.failed) return false;
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ibo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    s.atlasTexture.reset();
    s.atlasSizeSeen = ~0ull;
    return true;
}

void SyncAtlas(GpuState& s, GlyphAtlas& atlas) {
    if (!s.atlasTexture || s.atlasSizeSeen != atlas.sizeVersion()) {
        if (!s.atlasTexture)
            s.atlasTexture = Texture2D::Create(atlas.width(), atlas.height(), TextureFormat::Alpha8, false);
        else
            s.atlasTexture->Resize(atlas.width(), atlas.height());
        s.atlasTexture->SetWrapMode(TextureWrapMode::Clamp);
        s.atlasTexture->SetFilterMode(FilterMode::Bilinear);
        s.atlasTexture->SetPixels(atlas.pixels().data(), atlas.pixels().size());
        s.atlasTexture->Apply();
        s.atlasSizeSeen = atlas.sizeVersion();
        atlas.TakeDirty();
        ++s.uploads;
        return;
    }
    if (auto d = atlas.TakeDirty(); d && d->width > 0 && d->height > 0) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(d->width) * d->height);
        for (int y = 0; y < d->height; ++y)
            for (int x = 0; x < d->width; ++x)
                rows[static_cast<std::size_t>(y) * d->width + x] = atlas.At(d->x + x, d->y + y);
        s.atlasTexture->SetPixels(d->x, d->y, d->width, d->height, rows.data());
        s.atlasTexture->Apply();
        ++s.uploads;
    }
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
bool Contains(const UiRect& outer, const UiRect& inner) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

// Whether the rectangles together cover every pixel centre of the screen.
bool CoverScreen(const std::vector<UiRect>& rects, float width, float height) {
    std::vector<float> xs{0, width}, ys{0, height};
    for (const auto& r : rects) {
        xs.push_back(std::clamp(r.xMin(), 0.0f, width));
        xs.push_back(std::clamp(r.xMax(), 0.0f, width));
        ys.push_back(std::clamp(r.yMin(), 0.0f, height));
        ys.push_back(std::clamp(r.yMax(), 0.0f, height));
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            vec2 c{(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f};
            bool in = std::any_of(rects.begin(), rects.end(), [c](const UiRect& r) { return r.Contains(c); });
            if (!in) return false;
        }
    return true;
}

// The quads no later opaque quad hides entirely; true when the opaque quads cover the whole screen.
// The large opaque quads' whole pixels go to `opaqueRects` when given.
bool FindHidden(GpuState& s, float width, float height, std::vector<PixelRect>* opaqueRects) {
    const std::size_t n = s.quads.size();
    s.hidden.assign(n, false);
    s.hiddenQuads = 0;
    std::vector<UiRect> occluders, hiding;
    const float minArea = OCCLUDER_SHARE * width * height;
    for (std::size_t i = n; i-- > 0;) {
        const UiQuadInfo& q = s.quads[i];
        bool covered = std::any_of(occluders.begin(), occluders.end(),
                                   [&](const UiRect& o) { return Contains(o, q.bounds); });
        if (covered) {
            s.hidden[i] = true;
            ++s.hiddenQuads;
            continue;
        }
        if (!q.opaque || !q.axisAligned) continue;
        float area = q.bounds.width * q.bounds.height;
        if (area >= minArea) occluders.push_back(q.bounds);
        if (area >= HIDING_PIXELS && hiding.size() < MAX_HIDING_RECTS) hiding.push_back(q.bounds);
    }
    if (opaqueRects != nullptr)
        for (const UiRect& o : hiding) {
            // Only pixels the quad covers entirely: those it paints whatever the rasterizer's rules.
            auto x0 = static_cast<int>(std::ceil(o.xMin())), y0 = static_cast<int>(std::ceil(o.yMin()));
            auto x1 = static_cast<int>(std::floor(o.xMax())), y1 = static_cast<int>(std::floor(o.yMax()));
            if (x1 > x0 && y1 > y0) opaqueRects->push_back({x0, y0, x1 - x0, y1 - y0});
        }
    return !occluders.empty() && CoverScreen(occluders, width, height);
}

// Which quads sample only the atlas's white texel (all four corners at `whiteUv`; a cut keeps them
// there): those read no texture.
void FindPlain(GpuState& s, vec2 whiteUv) {
    s.plain.assign(s.quads.size(), false);
    for (std::size_t i = 0; i < s.quads.size(); ++i) {
        if (s.hidden[i] || s.quads[i].texture.kind != UiTextureRef::Kind::Atlas) continue;
        if (!s.plainColour && !s.quads[i].opaque) continue;
        const UiVertex* v = &s.vertices[i * 4];
        s.plain[i] = std::all_of(v, v + 4, [whiteUv](const UiVertex& c) { return c.uv == whiteUv; });
    }
}

// The quads in drawing order, each joining the latest batch of its texture, program and blending that
// no batch in between overlaps. Opaque quads are drawn without blending.
void MakeBatches(GpuState& s) {
    s.batches.clear();
    for (std::size_t i = 0; i < s.quads.size(); ++i) {
        if (s.hidden[i]) continue;
        const UiQuadInfo& q = s.quads[i];
        const bool plain = s.plain[i];
        Batch* home = nullptr;
        int looked = 0;
        for (std::size_t b = s.batches.size(); b-- > 0 && looked < LOOK_BACK_BATCHES; ++looked) {
            Batch& batch = s.batches[b];
            if (batch.texture == q.texture && batch.opaque == q.opaque && batch.plain == plain) {
                home = &batch;
                break;
            }
            if (!Overlap(batch.box, q.bounds)) continue;
            if (batch.quads.size() > SEARCHED_BATCH_QUADS) break;
            bool touches = std::any_of(batch.quads.begin(), batch.quads.end(),
                                       [&](std::uint32_t o) { return Overlap(s.quads[o].bounds, q.bounds); });
            if (touches) break;
        }
        auto index = static_cast<std::uint32_t>(i);
        if (home == nullptr) {
            s.batches.push_back({q.texture, q.opaque, plain, q.bounds, {index}});
        } else {
            home->quads.push_back(index);
            home->box = UiRect::MinMax(glm::min(home->box.min(), q.bounds.min()),
                                       glm::max(home->box.max(), q.bounds.max()));
        }
    }
}

// Lays out and gathers every canvas's quads for this frame; true when opaque UI covers the screen.
// Given `screenTint`, shades over the whole screen are folded into it (see FoldShades).
bool Prepare(GpuState& s, int width, int height, std::vector<PixelRect>* opaqueRects = nullptr,
             ColorTint* screenTint = nullptr) {
    s.prepared = false;
    s.foldedShades = 0;
    auto canvases = Canvas::AllCanvases();
    s.vertices.clear();
    s.quads.clear();
    if (canvases.empty()) return false;
    std::vector<const UiMesh*> meshes;
    // A glyph that did not fit grows the atlas, which moves the texture coordinates of every quad
    // built before it in this frame; those are built again (their glyphs are all in the atlas now).
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::uint64_t size = atlas.sizeVersion();
        meshes.clear();
        for (auto* c : canvases) meshes.push_back(&c->BuildMesh());
        if (atlas.sizeVersion() == size) break;
    }
    for (const UiMesh* m : meshes) {
        s.vertices.insert(s.vertices.end(), m->vertices().begin(), m->vertices().end());
        s.quads.insert(s.quads.end(), m->quads().begin(), m->quads().end());
    }
    s.prepared = true;
    bool covered = FindHidden(s, static_cast<float>(width), static_cast<float>(height), opaqueRects);
    // Before the cuts: a shade is found whole.
    if (screenTint != nullptr && s.foldShades) {
        UiShadeFold fold =
            FoldShades(s.vertices, s.quads, s.hidden, vec2(width, height), atlas.WhiteFrame().uv.min());
        *screenTint = fold.under;
        s.foldedShades = fold.folded;
    }
    opaque_cuts::FlattenOntoOpaque(s.vertices, s.quads, s.hidden, {&atlas, UiTextureRef::Kind::Atlas},
                                   atlas.WhiteFrame().uv.min());
    opaque_cuts::CutCovered(s.vertices, s.quads, s.hidden, HIDING_PIXELS);
    FindPlain(s, atlas.WhiteFrame().uv.min());
    MakeBatches(s);
    return covered;
}

void AppendQuad(std::vector<std::uint32_t>& indices, std::uint32_t quad) {
    std::uint32_t base = quad * 4;
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
}

void UseProgram(const Program& p, int width, int height) {
    p.program->Use();
    glUniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
    if (p.texture >= 0) glUniform1i(p.texture, 0);
}

// Draws the batches as ranges of the frame's index buffer; returns the state changes made (texture
// binds, programs and blending). In the overdraw view every batch adds its count with `counting`.
int DrawBatches(GpuState& s, int width, int height, bool overdrawView) {
    int changes = 0;
    const Program* current = nullptr;
    int blending = -1;
    std::size_t firstIndex = 0;
    for (const Batch& b : s.batches) {
        std::size_t count = b.quads.size() * 6;
        const bool plain = b.plain;
        const Program* wanted = overdrawView ? &s.counting : plain ? &s.flat : &s.shaded;
        if (wanted != current) {
            UseProgram(*wanted, width, height);
            current = wanted;
            ++changes;
        }
        if (!overdrawView && blending != (b.opaque ? 0 : 1)) {
            blending = b.opaque ? 0 : 1;
            if (b.opaque)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
            ++changes;
        }
        Texture2D* tex = b.texture.kind == UiTextureRef::Kind::Atlas
                             ? s.atlasTexture.get()
                             : const_cast<Texture2D*>(static_cast<const Texture2D*>(b.texture.id));
        bool bound = plain || (tex != nullptr && tex->Bind(0));
        if (bound) {
            if (!plain) ++changes;
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)));
            ++s.drawCalls;
        }
        firstIndex += count;
    }
    return changes;
}
}  // namespace

void CanvasRenderer::EnsureRegistered() {
    GpuState& s = State();
    if (s.registered) return;
    s.registered = true;
    // The UI goes over everything else drawn on top of the cameras. Its layout is done before the
    // cameras draw, so that a screen hidden by opaque UI is not drawn at all.
    Renderer::AddOverlayPass(
        1000, [](const OverlayContext& ctx) { DrawAll(ctx.width, ctx.height, ctx.overdrawView, ctx.stats); },
        [](const OverlayContext& ctx) {
            return Prepare(State(), ctx.width, ctx.height, ctx.opaqueRects, ctx.screenTint);
        });
}

bool CanvasRenderer::DrawAll(int width, int height, bool overdrawView, RenderStats* stats) {
    GpuState& s = State();
    s.drawCalls = 0;
    if (!gl::Available()) return false;
    if (!s.prepared) Prepare(s, width, height);
    s.prepared = false;
    if (s.quads.empty()) return false;
    if (!EnsureGpu(s)) return false;
    // Glyphs added while building are in the atlas now; send them before drawing.
    SyncAtlas(s, GlyphAtlas::Shared());

    s.indices.clear();
    for (const Batch& b : s.batches)
        for (std::uint32_t q : b.quads) AppendQuad(s.indices, q);

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(UiVertex)),
                 s.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(std::uint32_t)),
                 s.indices.data(), GL_STREAM_DRAW);
    if (overdrawView) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    int changes = DrawBatches(s, width, height, overdrawView);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    if (stats != nullptr) {
        stats->overlayDrawCalls += s.drawCalls;
        stats->overlayTriangles += static_cast<int>(s.indices.size() / 3);
        stats->overlayStateChanges += changes;
    }
    return true;
}

std::uint64_t CanvasRenderer::atlasUploads() {
    return State().uploads;
}

int CanvasRenderer::lastDrawCalls() {
    return State().drawCalls;
}

int CanvasRenderer::lastHiddenQuads() {
    return State().hiddenQuads;
}

void CanvasRenderer::SetShadeFolding(bool on) {
    State().foldShades = on;
}

int CanvasRenderer::lastFoldedShades() {
    return State().foldedShades;
}

void CanvasRenderer::SetPlainColour(bool on) {
    State().plainColour = on;
}

bool CanvasRenderer::plainColour() {
    return State().plainColour;
}

}  // namespace eng
