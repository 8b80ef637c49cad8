#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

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
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayPasses.h"
#include "engine/render/RenderAttributes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {
Renderer* currentRenderer = nullptr;

struct DrawItem {
    MeshRenderer* renderer;
    Mesh* mesh;
    int submesh;
    Material* material;
    Shader* shader;
    float distance;  // squared, from the camera
};

struct Plane {
    vec3 n;
    float d;
};

// The six planes of a view-projection matrix, normals pointing inward.
void FrustumPlanes(const mat4& m, Plane out[6]) {
    vec4 rows[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    vec4 p[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(vec3(p[i]));
        out[i] = {vec3(p[i]) / len, p[i].w / len};
    }
}

bool Visible(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        float r = glm::dot(b.extents, glm::abs(planes[i].n));
        if (glm::dot(planes[i].n, b.center) + planes[i].d < -r) return false;
    }
    return true;
}
}  // namespace

// The screen's own framebuffer: the frame is drawn here, then copied to the window, so that the last
// frame can always be read back (screenshots) and headless runs need no default framebuffer.
struct Renderer::Impl {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::uint64_t generation = 0;
    bool drewFrame = false;

    // GL state as last set, so that repeated calls are skipped within one camera.
    GlProgram* program = nullptr;
    Material* material = nullptr;
    std::uint64_t materialVersion = 0;
    Mesh* mesh = nullptr;
    std::vector<DrawItem> items;

    void Release() {
        if (gl::Alive(generation)) {
            if (fbo) glDeleteFramebuffers(1, &fbo);
            if (color) glDeleteRenderbuffers(1, &color);
            if (depth) glDeleteRenderbuffers(1, &depth);
        }
        fbo = color = depth = 0;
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
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: the screen framebuffer is incomplete");
            Release();
            return false;
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drewFrame = false;
        return true;
    }

    void DrawCamera(Camera& cam, unsigned framebuffer, RenderStats& stats);

    void ForgetState() {
        program = nullptr;
        material = nullptr;
        mesh = nullptr;
    }
};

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

void UploadMaterial(GlProgram& program, Material& m, RenderStats& stats) {
    int unit = 0;
    for (const auto& p : m.shader()->properties()) {
        switch (p.type) {
            case ShaderPropertyType::Color: {
                int loc = program.UniformLocation(p.name);
                if (loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(m.GetColor(p.name)));
                break;
            }
            case ShaderPropertyType::Float: {
                int loc = program.UniformLocation(p.name);
                if (loc >= 0) glUniform1f(loc, m.GetFloat(p.name));
                break;
            }
            case ShaderPropertyType::Texture: {
                auto tex = m.GetTexture(p.name);
                // An unset texture samples as the property's default colour (white for "_MainTex").
                if (!tex) {
                    static std::vector<std::pair<vec4, std::shared_ptr<Texture2D>>> solids;
                    for (auto& [color, t] : solids)
                        if (color == p.defaultValue) tex = t;
                    if (!tex) {
                        tex = Texture2D::Solid(2, 2, p.defaultValue);
                        solids.emplace_back(p.defaultValue, tex);
                    }
                }
                tex->Bind(unit);
                ++stats.textureBinds;
                ++unit;
                break;
            }
        }
    }
}

}  // namespace

// Draws one camera into `framebuffer` (w x h pixels).
void Renderer::Impl::DrawCamera(Camera& cam, unsigned framebuffer, RenderStats& stats) {
    Impl& s = *this;
    Rect pr = cam.pixelRect();
    if (pr.width < 1 || pr.height < 1) return;
    ++stats.cameras;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    auto x = static_cast<GLint>(std::lround(pr.x)), y = static_cast<GLint>(std::lround(pr.y));
    auto w = static_cast<GLsizei>(std::lround(pr.width)), h = static_cast<GLsizei>(std::lround(pr.height));
    glViewport(x, y, w, h);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (cam.clearFlags != CameraClearFlags::Nothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (cam.clearFlags == CameraClearFlags::SolidColor) {
            const vec4& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    mat4 view = cam.worldToCameraMatrix();
    mat4 viewProjection = cam.projectionMatrix() * view;
    Plane planes[6];
    FrustumPlanes(viewProjection, planes);
    vec3 eye = cam.transform()->position();

    auto& items = s.items;
    items.clear();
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
        vec3 d = wb.center - eye;
        const auto& mats = r->sharedMaterials();
        int n = std::min(mesh->subMeshCount(), static_cast<int>(mats.size()));
        for (int i = 0; i < n; ++i) {
            Material* m = mats[static_cast<std::size_t>(i)].get();
            if (m == nullptr) continue;
            items.push_back({r, mesh.get(), i, m, m->shader(), glm::dot(d, d)});
        }
    }
    // Opaque first, grouped by shader, material and mesh to spare state changes; transparent last,
    // back to front.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        int qa = a.shader->renderQueue(), qb = b.shader->renderQueue();
        bool ta = qa >= Shader::QUEUE_TRANSPARENT, tb = qb >= Shader::QUEUE_TRANSPARENT;
        if (ta != tb) return tb;
        if (ta) return a.distance > b.distance;
        if (qa != qb) return qa < qb;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.submesh < b.submesh;
    });

    Light* light = Light::Strongest();
    vec3 lightDir = light ? -light->transform()->forward() : vec3(0, 1, 0);
    vec3 lightColor = light ? vec3(light->color) * light->intensity : vec3(0);
    vec3 ambient = vec3(RenderSettings::ambientLight());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glVertexAttrib4f(ATTRIBUTE_COLOR, 1, 1, 1, 1);
    s.ForgetState();
    bool blending = false;
    for (const DrawItem& it : items) {
        GlProgram* program = it.shader->program();
        if (program == nullptr) continue;
        if (program != s.program) {
            program->Use();
            ++stats.programChanges;
            s.program = program;
            s.material = nullptr;
            glUniformMatrix4fv(program->UniformLocation("u_ViewProjection"), 1, GL_FALSE,
                               glm::value_ptr(viewProjection));
            glUniform3fv(program->UniformLocation("u_LightDirection"), 1, glm::value_ptr(lightDir));
            glUniform3fv(program->UniformLocation("u_LightColor"), 1, glm::value_ptr(lightColor));
            glUniform3fv(program->UniformLocation("u_Ambient"), 1, glm::value_ptr(ambient));
            glUniform3fv(program->UniformLocation("u_CameraPosition"), 1, glm::value_ptr(eye));
        }
        bool transparent = it.shader->transparent();
        if (transparent != blending) {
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
        if (it.material != s.material || it.material->version() != s.materialVersion) {
            UploadMaterial(*program, *it.material, stats);
            ++stats.materialChanges;
            s.material = it.material;
            s.materialVersion = it.material->version();
        }
        if (it.mesh != s.mesh) {
            if (!it.mesh->PrepareGpu()) continue;
            ++stats.meshBinds;
            s.mesh = it.mesh;
        }
        const mat4& model = it.renderer->transform()->localToWorldMatrix();
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(program->UniformLocation("u_Model"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(program->UniformLocation("u_NormalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(normalMatrix));
        auto [offset, count] = it.mesh->SubMeshRange(it.submesh);
        if (count == 0) continue;
        glDrawElements(
            GL_TRIANGLES, count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    s.ForgetState();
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
        } else if (!screenCleared) {
            // Whatever no camera covers is black, not last frame's leftovers.
            glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
            glViewport(0, 0, sw, sh);
            glClearColor(0, 0, 0, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            screenCleared = true;
        }
        impl->DrawCamera(*cam, fb, stats);
    }
    if (!screenCleared) {
        glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
        glViewport(0, 0, sw, sh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    OverlayContext oc{sw, sh, impl->fbo, Time::frameCount()};
    for (auto& entry : overlay::Snapshot()) {
        glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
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
