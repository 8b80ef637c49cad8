#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlCommon.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshInterior.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionBoxes.h"
#include "engine/render/OverlayPasses.h"
#include "engine/render/RenderAttributes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Visibility.h"

namespace eng {

namespace {
Renderer* currentRenderer = nullptr;

struct DrawItem {
    MeshRenderer* renderer;
    Mesh* mesh;
    int offset, count;  // indices in the mesh's buffer: a submesh, or the part of it lit one way
    Material* material;
    Shader* shader;
    bool whiteMainTexture;  // the material keeps "_MainTex" unset: the variant that reads no texture
    bool lightAtVertices;   // triangles whose vertex normals agree: the variant lit at the vertices
    // 0: both faces drawn; else the front face's winding on screen (GL_CW or GL_CCW), back faces culled.
    unsigned frontFace;
    float distance;  // squared, from the camera
    int box = -1;    // its renderer's box among those tested for occlusion; drawn only if that is seen
};

bool KeepsWhiteMainTexture(const Material& m) {
    int i = m.shader()->mainTextureProperty();
    if (i < 0) return false;
    const Material::PropertyValue& v = m.shaderValues()[static_cast<std::size_t>(i)];
    return v.texture == nullptr && v.value == vec4(1);
}

using visibility::ContainsBox;
using visibility::DrawnOpaque;
using visibility::FrontFace;
using visibility::FrustumPlanes;
using visibility::KeepsAngles;
using visibility::NearlyEqual;
using visibility::NearPlaneClear;
using visibility::Plane;
using visibility::Visible;

// How far inside a shell's surfaces (in its own units) a renderer's box must stay to count as hidden:
// far more than the depth buffer resolves at the distances the cameras see a shell from, and more
// than a proof kept for a nearly unchanged pose (NearlyEqual) can have moved.
constexpr float INSIDE_CLEARANCE = 0.01f;
}  // namespace

// The screen's own framebuffer: the frame is drawn here, then copied to the window, so that the last
// frame can always be read back (screenshots) and headless runs need no default framebuffer. The
// overlays draw into the same colour without the depth buffer (`overlayFbo`): they paint in their
// own order, and a software rasterizer fills pixels that test no depth much faster.
struct Renderer::Impl {
    unsigned fbo = 0, overlayFbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::uint64_t generation = 0;
    bool drewFrame = false;

    // GL state as last set, so that repeated calls are skipped within one camera.
    GlProgram* program = nullptr;
    Material* material = nullptr;
    std::uint64_t materialVersion = 0;
    Mesh* mesh = nullptr;
    std::vector<DrawItem> items;
    // Boxes of the renderers drawn only where something of them passes the depth test against the
    // rest of the opaque drawing (MeshRenderer::occlusionTested), for the current camera.
    std::vector<Bounds> testedBoxes;
    OcclusionBoxes occlusion;

    void Release() {
        if (gl::Alive(generation)) {
            if (fbo) glDeleteFramebuffers(1, &fbo);
            if (overlayFbo) glDeleteFramebuffers(1, &overlayFbo);
            if (color) glDeleteRenderbuffers(1, &color);
            if (depth) glDeleteRenderbuffers(1, &depth);
        }
        fbo = overlayFbo = color = depth = 0;
        width = height = 0;
    }

    bool EnsureScreen(int w, int h) {
        if (fbo != 0 && gl::Alive(generation) && w == width && h == height) return true;
        Release();
        generation = GraphicsContext::generation();
        width = w;
        height = h;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenFramebuffers(1, &overlayFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, overlayFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (!complete) {
            Log::Error("Renderer: the screen framebuffer is incomplete");
            Release();
            return false;
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drewFrame = false;
        return true;
    }

    struct Viewport {
        int x, y, w, h;
    };
    // What every draw of one camera shares.
    struct FrameConstants {
        mat4 viewProjection{1};
        vec3 eye{0};
        vec3 lightDirection{0, 1, 0};
        vec3 lightColor{0};
        vec3 ambient{0};
        float viewHandedness = 1;  // the sign of the view matrix's determinant
        ColorTint tint;            // applied to every colour drawn (an overlay's, see ColorTint)
    };

    bool overdrawView = false;
    std::unique_ptr<GlProgram> overdraw;
    ShaderUniforms overdrawUniforms;

    std::vector<PixelRect> opaqueRects;

    // What is kept of a shell's mesh: whether its triangles close exactly, and the triangles.
    struct ShellShape {
        bool closed = false;
        std::vector<std::uint32_t> indices;
    };
    std::unordered_map<std::uint64_t, ShellShape> shellShapes;  // by the mesh's shape stamp
    // The shells the current camera draws opaque and sees from outside.
    struct Shell {
        MeshRenderer* renderer;
        const Mesh* mesh;
        const ShellShape* shape;
        Bounds world;
        mat4 worldToLocal;
    };
    std::vector<Shell> shells;

    void CollectShells(const Camera& cam, const FrameConstants& frame, const Plane planes[6]);
    bool HiddenInside(MeshRenderer& r, const Mesh& mesh, const Bounds& world);

    void DrawCamera(Camera& cam, unsigned framebuffer, RenderStats& stats,
                    const std::vector<PixelRect>* hidden = nullptr, const ColorTint& tint = {});
    void ClearCamera(const Camera& cam, const Viewport& vp, const std::vector<PixelRect>* hidden,
                     const ColorTint& tint, RenderStats& stats);
    void Collect(const Camera& cam, const FrameConstants& frame, RenderStats& stats);
    void Sort();
    void Submit(const FrameConstants& frame, RenderStats& stats);
    GlProgram* OverdrawProgram();

    void ForgetState() {
        program = nullptr;
        material = nullptr;
        mesh = nullptr;
    }
};

GlProgram* Renderer::Impl::OverdrawProgram() {
    if (overdraw && overdraw->valid()) return overdraw.get();
    static constexpr const char* VERTEX = R"(
in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
void main() {
    gl_Position = u_ViewProjection * (u_Model * vec4(a_Position, 1.0));
}
)";
    static constexpr const char* FRAGMENT = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0);
}
)";
    overdraw = GlProgram::Compile("Overdraw", VERTEX, FRAGMENT, {{"a_Position", ATTRIBUTE_POSITION}});
    overdrawUniforms = {};
    if (!overdraw) return nullptr;
    overdrawUniforms.viewProjection = overdraw->UniformLocation("u_ViewProjection");
    overdrawUniforms.model = overdraw->UniformLocation("u_Model");
    return overdraw.get();
}

Renderer::Renderer(GraphicsContext* c) : context(c), impl(std::make_unique<Impl>()) {
    currentRenderer = this;
}

Renderer::~Renderer() {
    if (context != nullptr && context->MakeCurrent()) impl->Release();
    if (currentRenderer == this) currentRenderer = nullptr;
}

Renderer* Renderer::Current() {
    return currentRenderer;
}

namespace {

// The shader property's default colour as a tiny texture, for a texture left unset ("_MainTex" white).
Texture2D* SolidFor(const vec4& color) {
    static std::vector<std::pair<vec4, std::shared_ptr<Texture2D>>> solids;
    for (auto& [c, t] : solids)
        if (c == color) return t.get();
    solids.emplace_back(color, Texture2D::Solid(2, 2, color));
    return solids.back().second.get();
}

void UploadMaterial(const ShaderUniforms& uniforms, const Shader& shader, const Material& m,
                    RenderStats& stats) {
    const auto& props = shader.properties();
    const auto& locations = uniforms.properties;
    const auto& values = m.shaderValues();
    int unit = 0;
    for (std::size_t i = 0; i < props.size() && i < values.size() && i < locations.size(); ++i) {
        const Material::PropertyValue& v = values[i];
        switch (props[i].type) {
            case ShaderPropertyType::Color:
                if (locations[i] >= 0) glUniform4fv(locations[i], 1, glm::value_ptr(v.value));
                break;
            case ShaderPropertyType::Float:
                if (locations[i] >= 0) glUniform1f(locations[i], v.value.x);
                break;
            case ShaderPropertyType::Texture: {
                // A sampler the program does without (the white variant's "_MainTex") keeps its unit.
                if (locations[i] >= 0) {
                    Texture2D* tex = v.texture != nullptr ? v.texture : SolidFor(v.value);
                    tex->Bind(unit);
                    ++stats.textureBinds;
                }
                ++unit;
                break;
            }
        }
    }
}

}  // namespace

// Clears the camera's viewport as its clear flags ask and leaves the viewport set to it. Where an
// overlay is going to paint opaque pixels (`hidden`), the depth is cleared to the nearest value
// instead, so that nothing there passes the depth test and nothing is shaded for pixels no one sees.
void Renderer::Impl::ClearCamera(const Camera& cam, const Viewport& vp, const std::vector<PixelRect>* hidden,
                                 const ColorTint& tint, RenderStats& stats) {
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::Nothing) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const vec4 c =
            overdrawView ? vec4(0) : vec4(tint.Apply(vec3(cam.backgroundColor)), cam.backgroundColor.a);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    if (hidden != nullptr && !hidden->empty()) {
        glClearDepthf(0);
        for (const PixelRect& r : *hidden) {
            int x0 = std::max(r.x, vp.x), y0 = std::max(r.y, vp.y);
            int x1 = std::min(r.x + r.width, vp.x + vp.w), y1 = std::min(r.y + r.height, vp.y + vp.h);
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(x0, y0, x1 - x0, y1 - y0);
            glClear(GL_DEPTH_BUFFER_BIT);
            stats.pixelsCovered += (x1 - x0) * (y1 - y0);
        }
        glClearDepthf(1);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The shells that this camera draws opaque, whose triangles close exactly, seen from outside with
// the near plane clear of them: through any of them nothing inside shows.
void Renderer::Impl::CollectShells(const Camera& cam, const FrameConstants& frame, const Plane planes[6]) {
    shells.clear();
    if (cam.orthographic) return;
    // Shapes of meshes long gone are let go now and then; the shells' own are made again once.
    if (shellShapes.size() > 64) shellShapes.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->hidesInside() || !r->isShown()) continue;
        if ((cam.cullingMask & (1u << (r->gameObject()->layer() & 31))) == 0) continue;
        auto mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Bounds wb = r->bounds();
        if (!Visible(planes, wb) || !DrawnOpaque(*r, *mesh) || !NearPlaneClear(cam, frame.eye, wb)) continue;
        auto [it, made] = shellShapes.try_emplace(mesh->shapeStamp());
        if (made) {
            it->second.indices = mesh->triangles();
            it->second.closed = MeshInterior::ClosedExactly(mesh->vertices(), it->second.indices);
        }
        if (!it->second.closed) continue;
        shells.push_back({r, mesh.get(), &it->second, wb, r->transform()->worldToLocalMatrix()});
    }
}

// True when the renderer lies wholly inside one of the camera's shells, clear of its surfaces: each
// view ray to it then meets the shell first. The proof is kept while neither mesh changes shape and
// the two keep their places to each other (a door swung open, a part taken off: proved again).
bool Renderer::Impl::HiddenInside(MeshRenderer& r, const Mesh& mesh, const Bounds& world) {
    auto& proofs = r.insideProofs();
    std::erase_if(proofs, [](const MeshRenderer::InsideProof& p) { return !p.shell; });
    for (const Shell& s : shells) {
        if (s.renderer == &r || !ContainsBox(s.world, world)) continue;
        const mat4 relative = s.worldToLocal * r.transform()->localToWorldMatrix();
        auto proof = std::find_if(proofs.begin(), proofs.end(),
                                  [&](const MeshRenderer::InsideProof& p) { return p.shell == s.renderer; });
        if (proof == proofs.end()) {
            proofs.push_back({s.renderer});
            proof = proofs.end() - 1;
        }
        if (proof->meshStamp != mesh.shapeStamp() || proof->shellStamp != s.mesh->shapeStamp() ||
            !NearlyEqual(proof->relative, relative)) {
            Bounds box = mesh.bounds().Transformed(relative);
            box.extents += vec3(INSIDE_CLEARANCE);
            proof->inside = MeshInterior::Encloses(s.mesh->vertices(), s.shape->indices, box);
            proof->meshStamp = mesh.shapeStamp();
            proof->shellStamp = s.mesh->shapeStamp();
            proof->relative = relative;
        }
        if (proof->inside) return true;
    }
    return false;
}

// Every submesh the camera sees: shown, on one of its layers, inside its frustum, not hidden inside
// a shell.
void Renderer::Impl::Collect(const Camera& cam, const FrameConstants& frame, RenderStats& stats) {
    Plane planes[6];
    FrustumPlanes(frame.viewProjection, planes);
    CollectShells(cam, frame, planes);
    items.clear();
    testedBoxes.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->isShown()) continue;
        if ((cam.cullingMask & (1u << (r->gameObject()->layer() & 31))) == 0) continue;
        auto mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Bounds wb = r->bounds();
        if (!Visible(planes, wb)) {
            ++stats.culled;
            continue;
        }
        if (!shells.empty() && HiddenInside(*r, *mesh, wb)) {
            ++stats.hiddenInside;
            continue;
        }
        vec3 d = wb.center - frame.eye;
        float distance = glm::dot(d, d);
        // What stands around the eye (a room's walls) goes after the other opaque draws, which hide
        // parts of it: its centre may be nearer than theirs.
        const float opaqueDistance = wb.Contains(frame.eye) ? std::numeric_limits<float>::max() : distance;
        const auto& mats = r->sharedMaterials();
        int n = std::min(mesh->subMeshCount(), static_cast<int>(mats.size()));
        unsigned front = FrontFace(*r, *mesh, wb, cam, frame.eye, frame.viewHandedness);
        // A box the near plane could cut would pass for hidden behind what lies beyond it.
        int box = -1;
        if (r->occlusionTested() && !cam.orthographic && DrawnOpaque(*r, *mesh) &&
            NearPlaneClear(cam, frame.eye, OcclusionBoxes::Grown(wb))) {
            box = static_cast<int>(testedBoxes.size());
            testedBoxes.push_back(wb);
        }
        // The error bound of lighting at the vertices holds for a light of at most 1 and a model
        // matrix that keeps angles.
        bool vertexLightable = frame.lightColor.r <= 1.0f && frame.lightColor.g <= 1.0f &&
                               frame.lightColor.b <= 1.0f &&
                               KeepsAngles(glm::mat3(r->transform()->localToWorldMatrix()));
        for (int i = 0; i < n; ++i) {
            Material* m = mats[static_cast<std::size_t>(i)].get();
            if (m == nullptr) continue;
            const float sortDistance =
                m->shader()->renderQueue() >= Shader::QUEUE_TRANSPARENT ? distance : opaqueDistance;
            auto [offset, count] = mesh->SubMeshRange(i);
            bool white = KeepsWhiteMainTexture(*m);
            int even = vertexLightable && m->shader()->lightsAtVertices() ? mesh->EvenlyLitIndexCount(i) : 0;
            if (even > 0)
                items.push_back(
                    {r, mesh.get(), offset, even, m, m->shader(), white, true, front, sortDistance, box});
            if (count > even)
                items.push_back({r, mesh.get(), offset + even, count - even, m, m->shader(), white, false,
                                 front, sortDistance, box});
            if (front != 0) stats.trianglesOneSided += count / 3;
            stats.trianglesLitAtVertices += even / 3;
        }
    }
}

// Opaque first, by queue and then front to back, so that what lies behind a nearer surface fails
// the depth test instead of being shaded; equal distances grouped by shader, material and mesh.
// Transparent last, back to front.
void Renderer::Impl::Sort() {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        int qa = a.shader->renderQueue(), qb = b.shader->renderQueue();
        bool ta = qa >= Shader::QUEUE_TRANSPARENT, tb = qb >= Shader::QUEUE_TRANSPARENT;
        if (ta != tb) return tb;
        if (ta) return a.distance > b.distance;
        if (qa != qb) return qa < qb;
        if ((a.box >= 0) != (b.box >= 0)) return b.box >= 0;
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.whiteMainTexture != b.whiteMainTexture) return a.whiteMainTexture;
        if (a.lightAtVertices != b.lightAtVertices) return a.lightAtVertices;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.offset < b.offset;
    });
}

// Draws the sorted items, setting only the state that changes from one to the next.
void Renderer::Impl::Submit(const FrameConstants& frame, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    unsigned frontFace = 0;
    glVertexAttrib4f(ATTRIBUTE_COLOR, 1, 1, 1, 1);
    ForgetState();
    bool blending = false;
    GlProgram* counter = overdrawView ? OverdrawProgram() : nullptr;
    const bool tinted = !frame.tint.identity();
    if (overdrawView) {
        // Every shaded fragment adds one to red: the picture counts them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        blending = true;
    }
    std::vector<bool> seen;
    for (const DrawItem& it : items) {
        if (it.box >= 0) {
            if (seen.empty()) {
                // All else opaque of the queue is drawn: what of the tested boxes passes the depth test?
                seen = occlusion.Seen(testedBoxes, frame.viewProjection);
                stats.occluded += static_cast<int>(std::count(seen.begin(), seen.end(), false));
                ForgetState();
                if (overdrawView) glEnable(GL_BLEND);
                frontFace = 0;
            }
            if (!seen[static_cast<std::size_t>(it.box)]) continue;
        }
        GlProgram* program = counter != nullptr
                                 ? counter
                                 : it.shader->program(it.whiteMainTexture, it.lightAtVertices, tinted);
        if (program == nullptr) continue;
        const ShaderUniforms& u = counter != nullptr
                                      ? overdrawUniforms
                                      : it.shader->uniforms(it.whiteMainTexture, it.lightAtVertices, tinted);
        if (program != this->program) {
            program->Use();
            ++stats.programChanges;
            this->program = program;
            material = nullptr;
            glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
            glUniform3fv(u.lightDirection, 1, glm::value_ptr(frame.lightDirection));
            glUniform3fv(u.lightColor, 1, glm::value_ptr(frame.lightColor));
            glUniform3fv(u.ambient, 1, glm::value_ptr(frame.ambient));
            glUniform3fv(u.cameraPosition, 1, glm::value_ptr(frame.eye));
            glUniform4f(u.tint, frame.tint.offset.r, frame.tint.offset.g, frame.tint.offset.b,
                        frame.tint.scale);
        }
        bool transparent = it.shader->transparent();
        if (counter != nullptr) {
            glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        } else if (transparent != blending) {
            blending = transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (counter == nullptr && (it.material != material || it.material->version() != materialVersion)) {
            UploadMaterial(u, *it.shader, *it.material, stats);
            ++stats.materialChanges;
            material = it.material;
            materialVersion = it.material->version();
        }
        if (it.mesh != mesh) {
            if (!it.mesh->PrepareGpu()) continue;
            ++stats.meshBinds;
            mesh = it.mesh;
        }
        if (it.frontFace != frontFace) {
            if (it.frontFace == 0) {
                glDisable(GL_CULL_FACE);
            } else {
                if (frontFace == 0) glEnable(GL_CULL_FACE);
                glFrontFace(it.frontFace);
            }
            frontFace = it.frontFace;
        }
        const int offset = it.offset, count = it.count;
        if (count == 0) continue;
        const mat4& model = it.renderer->transform()->localToWorldMatrix();
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
        if (u.normalMatrix >= 0) {
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
        auto submit = std::chrono::steady_clock::now();
        bool shortIndices = it.mesh->hasShortIndices();
        std::uintptr_t byteOffset = static_cast<std::uintptr_t>(offset) *
                                    (shortIndices ? sizeof(std::uint16_t) : sizeof(std::uint32_t));
        glDrawElements(GL_TRIANGLES, count, shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(byteOffset));
        stats.drawSubmitMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - submit).count();
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    ForgetState();
}

// Draws one camera into `framebuffer`: clear, collect what it sees, sort, submit.
void Renderer::Impl::DrawCamera(Camera& cam, unsigned framebuffer, RenderStats& stats,
                                const std::vector<PixelRect>* hidden, const ColorTint& tint) {
    Rect pr = cam.pixelRect();
    if (pr.width < 1 || pr.height < 1) return;
    ++stats.cameras;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Viewport vp{static_cast<GLint>(std::lround(pr.x)), static_cast<GLint>(std::lround(pr.y)),
                static_cast<GLsizei>(std::lround(pr.width)), static_cast<GLsizei>(std::lround(pr.height))};
    ClearCamera(cam, vp, hidden, tint, stats);

    FrameConstants frame;
    frame.tint = tint;
    frame.viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    frame.eye = cam.transform()->position();
    frame.viewHandedness = glm::determinant(glm::mat3(cam.worldToCameraMatrix())) < 0 ? -1.0f : 1.0f;
    Light* light = Light::Strongest();
    frame.lightDirection = light ? -light->transform()->forward() : vec3(0, 1, 0);
    frame.lightColor = light ? vec3(light->color) * light->intensity : vec3(0);
    frame.ambient = vec3(RenderSettings::ambientLight());

    Collect(cam, frame, stats);
    Sort();
    Submit(frame, stats);
}

void Renderer::Render() {
    if (context == nullptr) return;
    auto start = std::chrono::steady_clock::now();
    stats = {};
    if (!context->MakeCurrent()) return;
    int sw = Screen::width(), sh = Screen::height();
    if (context->hasDefaultFramebuffer()) {
        sw = context->drawableWidth();
        sh = context->drawableHeight();
    }
    if (!impl->EnsureScreen(sw, sh)) return;

    std::vector<PixelRect>& opaque = impl->opaqueRects;
    opaque.clear();
    OverlayContext oc{sw, sh, impl->overlayFbo, Time::frameCount(), impl->overdrawView, &stats, &opaque};
    auto overlays = overlay::Snapshot();
    // A screen that an overlay covers with opaque pixels shows nothing of the cameras behind it.
    bool covered = false;
    ColorTint tint;
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        oc.screenTint = i == 0 ? &tint : nullptr;
        if (overlays[i].cover && overlays[i].cover(oc)) covered = true;
    }
    oc.screenTint = nullptr;
    if (impl->overdrawView) tint = {};

    auto cameras = Camera::allCameras();
    // Cameras that draw into textures go first, so the screen's cameras can show what they made.
    std::stable_partition(cameras.begin(), cameras.end(),
                          [](Camera* c) { return c->targetTexture() != nullptr; });
    bool screenCleared = false;
    for (Camera* cam : cameras) {
        unsigned fb = impl->fbo;
        if (cam->targetTexture()) {
            fb = cam->targetTexture()->GetFramebuffer();
            if (fb == 0) continue;
        } else if (covered) {
            ++stats.camerasCovered;
            continue;
        } else if (!screenCleared) {
            // Whatever no camera covers is black, not last frame's leftovers.
            ClearScreen(sw, sh, true, tint);
            screenCleared = true;
        }
        if (cam->targetTexture()) {
            impl->DrawCamera(*cam, fb, stats);
        } else {
            impl->DrawCamera(*cam, fb, stats, &opaque, tint);
            if (!tint.identity()) ++stats.camerasTinted;
        }
    }
    // Nothing left to clear when the overlays paint every pixel opaque and no camera drew: the
    // overlays test no depth, and the cameras clear their own. The overdraw view counts from zero.
    if (!screenCleared && (!covered || impl->overdrawView)) ClearScreen(sw, sh, false, tint);

    for (auto& entry : overlays) {
        glBindFramebuffer(GL_FRAMEBUFFER, impl->overlayFbo);
        glViewport(0, 0, sw, sh);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        try {
            entry.pass(oc);
        } catch (const std::exception& e) {
            Log::Error(std::string("Overlay pass failed: ") + e.what());
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);

    if (context->hasDefaultFramebuffer()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
    }
    impl->drewFrame = true;
    stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    context->Present();
}

void Renderer::ClearScreen(int width, int height, bool depth, const ColorTint& tint) {
    glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
    glViewport(0, 0, width, height);
    const vec3 black = tint.Apply(vec3(0));
    glClearColor(black.r, black.g, black.b, impl->overdrawView ? 0.0f : 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Renderer::SetOverdrawView(bool on) {
    impl->overdrawView = on;
}

bool Renderer::overdrawView() const {
    return impl->overdrawView;
}

bool Renderer::RenderCamera(Camera& camera) {
    if (context == nullptr || !context->MakeCurrent()) return false;
    unsigned fb = 0;
    if (camera.targetTexture()) {
        fb = camera.targetTexture()->GetFramebuffer();
    } else {
        int sw = context->hasDefaultFramebuffer() ? context->drawableWidth() : Screen::width();
        int sh = context->hasDefaultFramebuffer() ? context->drawableHeight() : Screen::height();
        if (impl->EnsureScreen(sw, sh)) fb = impl->fbo;
    }
    if (fb == 0) return false;
    RenderStats scratch;
    impl->DrawCamera(camera, fb, scratch);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
    return true;
}

std::shared_ptr<Texture2D> Renderer::CaptureScreen() {
    if (context == nullptr || !context->MakeCurrent() || impl->fbo == 0 || !gl::Alive(impl->generation))
        return nullptr;
    auto tex = Texture2D::Create(impl->width, impl->height);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(impl->width) * impl->height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, impl->width, impl->height, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    // The screen is opaque: what the UI blended into alpha is not part of the picture.
    for (std::size_t i = 3; i < data.size(); i += 4) data[i] = 255;
    tex->SetPixels(data.data(), data.size());
    return tex;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    auto tex = CaptureScreen();
    if (!tex) {
        if (error) *error = "no frame to capture: screenshots need --render or a window";
        return false;
    }
    if (!tex->SavePNG(path)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace eng
