#include "engine/ui/CanvasRenderer.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlCommon.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"

namespace eng {

namespace {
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

struct GpuState {
    std::unique_ptr<GlProgram> program;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t generation = 0;
    int screenLocation = -1, textureLocation = -1;
    std::shared_ptr<Texture2D> atlasTexture;
    std::uint64_t atlasSizeSeen = ~0ull;
    std::uint64_t uploads = 0;
    int drawCalls = 0;
    bool registered = false;
    bool failed = false;
};

GpuState& State() {
    static GpuState s;
    return s;
}

bool EnsureGpu(GpuState& s) {
    if (s.program && s.program->valid() && gl::Alive(s.generation)) return true;
    if (s.failed && gl::Alive(s.generation)) return false;
    // A new context (or the first): everything GL is made again; the old names died with their context.
    s.program =
        GlProgram::Compile("UI/Canvas", VERTEX, FRAGMENT, {{"aPosition", 0}, {"aUv", 1}, {"aColor", 2}});
    s.generation = GraphicsContext::generation();
    s.failed = !s.program;
    if (s.failed) return false;
    s.screenLocation = s.program->UniformLocation("uScreen");
    s.textureLocation = s.program->UniformLocation("uTexture");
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
}  // namespace

void CanvasRenderer::EnsureRegistered() {
    GpuState& s = State();
    if (s.registered) return;
    s.registered = true;
    // The UI goes over everything else drawn on top of the cameras.
    Renderer::AddOverlayPass(1000, [](const OverlayContext& ctx) { DrawAll(ctx.width, ctx.height); });
}

bool CanvasRenderer::DrawAll(int width, int height) {
    GpuState& s = State();
    s.drawCalls = 0;
    auto canvases = Canvas::AllCanvases();
    if (canvases.empty() || !gl::Available()) return false;
    if (!EnsureGpu(s)) return false;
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
    // Glyphs added while building are in the atlas now; send them before drawing.
    SyncAtlas(s, GlyphAtlas::Shared());

    s.program->Use();
    glUniform2f(s.screenLocation, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(s.textureLocation, 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    for (const UiMesh* m : meshes) {
        if (m->batches().empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->vertices().size() * sizeof(UiVertex)),
                     m->vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m->indices().size() * sizeof(std::uint32_t)),
                     m->indices().data(), GL_STREAM_DRAW);
        for (const UiBatch& b : m->batches()) {
            Texture2D* tex = b.texture.kind == UiTextureRef::Kind::Atlas
                                 ? s.atlasTexture.get()
                                 : const_cast<Texture2D*>(static_cast<const Texture2D*>(b.texture.id));
            if (tex == nullptr || !tex->Bind(0)) continue;
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
            ++s.drawCalls;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return true;
}

std::uint64_t CanvasRenderer::atlasUploads() {
    return State().uploads;
}

int CanvasRenderer::lastDrawCalls() {
    return State().drawCalls;
}

}  // namespace eng
