// What the renderer draws: meshes land where the camera maths says, layers are culled, cameras
// stack in depth order, render targets hold their drawing, overlays come last.
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/MeshColliders.h"
#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlCommon.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/RenderFixture.h"

using namespace eng;
using namespace eng::test;

namespace {
const vec4 RED(1, 0, 0, 1), BLUE(0, 0, 1, 1), GREEN(0, 1, 0, 1), BLACK(0, 0, 0, 1);

// The axis-aligned pixel box that the projected corners of a quad span.
Rect ProjectedBox(const Camera& cam, const GameObject& quad, float half) {
    vec2 lo(1e9f), hi(-1e9f);
    for (vec3 corner :
         {vec3(-half, -half, 0), vec3(half, half, 0), vec3(-half, half, 0), vec3(half, -half, 0)}) {
        vec3 s = cam.WorldToScreenPoint(quad.transform()->TransformPoint(corner));
        lo = glm::min(lo, vec2(s));
        hi = glm::max(hi, vec2(s));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Closed cubes of half-size 1, one per centre, in one mesh of two submeshes: the faces whose outward
// normal `marked` picks for that centre go to submesh 0, the others to submesh 1.
std::shared_ptr<Mesh> Cubes(const std::vector<vec3>& centres, const std::function<bool(vec3, vec3)>& marked) {
    std::vector<vec3> positions;
    std::vector<std::uint32_t> markedFaces, otherFaces;
    const vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const vec3 faces[6][3] = {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}};
    for (vec3 centre : centres)
        for (const auto& f : faces) {
            auto base = static_cast<std::uint32_t>(positions.size());
            for (vec3 c : {f[0] - f[1] - f[2], f[0] + f[1] - f[2], f[0] + f[1] + f[2], f[0] - f[1] + f[2]})
                positions.push_back(c + centre);
            auto& into = marked(centre, f[0]) ? markedFaces : otherFaces;
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) into.push_back(base + i);
        }
    auto mesh = Mesh::Create("Cubes");
    mesh->SetVertices(positions);
    mesh->SetTriangles(markedFaces, 0);
    mesh->SetTriangles(otherFaces, 1);
    return mesh;
}

class RenderTest : public RenderFixture {};

// A white directional light of `intensity` shining along +Z, onto the front of the fixture's quads.
GameObject* MakeSun(float intensity) {
    auto* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    sun->color = vec4(1);
    sun->intensity = intensity;
    sunObject->transform()->LookAt({0, 0, 1});
    return sunObject;
}

// The same with a physics world, for picking by ray casts.
class PickingTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        runtime->AddSubsystem(&physics);
        InstallMeshColliderSource();
    }
    PhysicsWorld physics;  // outlives the runtime's objects, which TearDown destroys
};
}  // namespace

// For a perspective and an orthographic camera, a red square fills exactly the pixels its
// projected corners bound: inside red, just outside the background.
TEST_F(RenderTest, MeshLandsOnThePixelsTheCameraPredicts) {
    struct Case {
        const char* name;
        bool orthographic;
        vec3 cameraPosition;
        vec3 quadPosition;
    };
    for (const Case& c : {Case{"perspective", false, {0, 0, -5}, {0.5f, -0.3f, 0}},
                          Case{"orthographic", true, {1, 2, -8}, {1.4f, 1.7f, 0}}}) {
        SCOPED_TRACE(c.name);
        auto* cam = MakeCamera(c.cameraPosition, c.cameraPosition + vec3(0, 0, 1), BLUE);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 2.5f;
        auto* quad = MakeObject("quad", Quad(1.0f), Unlit(RED), c.quadPosition);
        auto shot = Frame(std::string("placement-") + c.name);
        ASSERT_TRUE(shot);
        Rect box = ProjectedBox(*cam, *quad, 1.0f);
        ASSERT_GT(box.width, 20);
        ASSERT_GT(box.height, 20);
        for (float fx : {0.0f, 0.5f, 1.0f})
            for (float fy : {0.0f, 0.5f, 1.0f}) {
                // 1.5 px inside the predicted edge is red; 1.5 px outside is the background.
                float x = box.x + fx * box.width, y = box.y + fy * box.height;
                float ix = x + (fx < 0.5f   ? 1.5f
                                : fx > 0.5f ? -1.5f
                                            : 0),
                      iy = y + (fy < 0.5f   ? 1.5f
                                : fy > 0.5f ? -1.5f
                                            : 0);
                EXPECT_TRUE(ColorNear(shot->GetPixel(int(ix), int(iy)), RED)) << ix << "," << iy;
                if (fx != 0.5f || fy != 0.5f) {
                    float ox = x + (fx < 0.5f ? -1.5f : fx > 0.5f ? 1.5f : 0);
                    float oy = y + (fy < 0.5f ? -1.5f : fy > 0.5f ? 1.5f : 0);
                    if (fx == 0.5f) ox = x;
                    if (fy == 0.5f) oy = y;
                    EXPECT_TRUE(ColorNear(shot->GetPixel(int(ox), int(oy)), BLUE)) << ox << "," << oy;
                }
            }
        Object::DestroyImmediate(quad);
        Object::DestroyImmediate(cam->gameObject());
    }
}

// A ray through the screen point of a world point passes through that point, and the first
// thing along the ray is what the picture shows there.
TEST_F(RenderTest, ScreenPointRayAndWorldToScreenAgreeWithThePicture) {
    auto* cam = MakeCamera({3, 4, -6}, {0, 0, 0});
    cam->fieldOfView = 50;
    cam->rect = {0.1f, 0.2f, 0.8f, 0.7f};  // a viewport that is not the whole screen
    auto* quad = MakeObject("quad", Quad(1.5f), Unlit(GREEN), {0.2f, 0.1f, 0.5f});
    quad->transform()->SetEulerAngles({0, -20, 10});
    auto shot = Frame("ray-agreement");
    ASSERT_TRUE(shot);
    for (vec3 local : {vec3(0), vec3(1.2f, 1.2f, 0), vec3(-1.0f, 0.4f, 0), vec3(0.7f, -1.3f, 0)}) {
        vec3 world = quad->transform()->TransformPoint(local);
        vec3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, glm::dot(world - cam->transform()->position(), cam->transform()->forward()),
                    1e-3f);
        Ray ray = cam->ScreenPointToRay(screen);
        vec3 toPoint = world - ray.origin;
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f);
        EXPECT_NEAR(glm::length(ray.origin - cam->transform()->position()), cam->nearClipPlane, 0.2f);
        EXPECT_TRUE(ColorNear(shot->GetPixel(int(screen.x), int(screen.y)), GREEN))
            << "at " << screen.x << "," << screen.y;
        EXPECT_NEAR(glm::length(cam->ScreenToWorldPoint(screen) - world), 0, 1e-3f);
    }
    // Outside the viewport nothing is drawn at all (the screen is black there).
    EXPECT_TRUE(ColorNear(shot->GetPixel(2, 2), BLACK));
}

TEST_F(RenderTest, CullingMaskHidesLayersAndCamerasStackInDepthOrder) {
    const int hidden = 8;
    auto* back = MakeCamera({0, 0, -5}, {0, 0, 0}, BLUE);
    back->cullingMask = ~(1u << hidden);
    MakeObject("seen", Quad(0.5f), Unlit(RED), {-1, 0, 0});
    MakeObject("hidden", Quad(0.5f), Unlit(GREEN), {1, 0, 0}, hidden);
    auto shot = Frame("culling-one-camera");
    ASSERT_TRUE(shot);
    vec3 seenAt = back->WorldToScreenPoint({-1, 0, 0}), hiddenAt = back->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(seenAt.x), int(seenAt.y)), RED));
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(hiddenAt.x), int(hiddenAt.y)), BLUE));

    // A second camera above it in depth that sees only the hidden layer, clearing only depth; below,
    // its depth goes under the first one's, so that creation order cannot pass for depth order.
    auto* front = MakeCamera({0, 0, -5}, {0, 0, 0});
    front->gameObject()->SetTag("Untagged");
    front->cullingMask = 1u << hidden;
    front->clearFlags = CameraClearFlags::Depth;
    front->depth = 1;
    back->depth = 0;
    shot = Frame("culling-two-cameras");
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(seenAt.x), int(seenAt.y)), RED));
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(hiddenAt.x), int(hiddenAt.y)), GREEN));
    EXPECT_EQ(renderer->lastFrameStats().cameras, 2);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2);

    // With the order swapped the background camera clears over the other one's drawing.
    front->depth = -1;
    shot = Frame("culling-swapped-depth");
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(hiddenAt.x), int(hiddenAt.y)), BLUE));
    EXPECT_EQ(Camera::main(), back);
}

TEST_F(RenderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, BLUE);
    auto* a = MakeObject("a", Quad(0.5f), Unlit(RED), {-1, 0, 0});
    auto* b = MakeObject("b", Quad(0.5f), Unlit(RED), {1, 0, 0});
    a->GetComponent<MeshRenderer>()->SetEnabled(false);
    b->SetActive(false);
    auto shot = Frame("hidden-renderers");
    for (float x : {-1.0f, 1.0f}) {
        vec3 p = cam->WorldToScreenPoint({x, 0, 0});
        EXPECT_TRUE(ColorNear(shot->GetPixel(int(p.x), int(p.y)), BLUE));
    }
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0);
}

// Lit shading: albedo x (ambient + light colour x cos angle), with the light straight on.
TEST_F(RenderTest, DiffuseIsLitByTheDirectionalLightAndAmbient) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto* lightObject = MakeSun(0.5f);
    auto m = Material::Create("_X/Diffuse");
    m->SetColor(vec4(0.8f, 0.6f, 0.4f, 1));
    MakeObject("lit", Quad(1), m);
    auto shot = Frame("diffuse-lit");
    vec3 p = cam->WorldToScreenPoint(vec3(0));
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(p.x), int(p.y)), vec4(vec3(0.8f, 0.6f, 0.4f) * 0.7f, 1)));
    // Turned 60 degrees away the light gives half as much.
    lightObject->transform()->SetRotation(AngleAxis(60, VEC_UP));
    shot = Frame("diffuse-lit-60");
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(p.x), int(p.y)), vec4(vec3(0.8f, 0.6f, 0.4f) * 0.45f, 1)));
}

// A flat vertex-coloured face is lit at its vertices: across it the colour is still the vertex
// colours' blend, times the material's colour and the light, as if it were lit per pixel.
TEST_F(RenderTest, AFlatFaceLitAtItsVerticesBlendsItsVertexColoursUnderTheLight) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto* lightObject = MakeSun(0.5f);
    lightObject->transform()->SetRotation(AngleAxis(60, VEC_UP));  // half of the light reaches it
    // Corner colours that blend the same way in both triangles: the field is c00 + u du + v dv.
    const vec4 c00(0.2f, 0.9f, 0.1f, 1), du(0.6f, -0.6f, 0.2f, 0), dv(0.1f, -0.2f, 0.7f, 0);
    auto mesh = Quad(1.0f);
    mesh->SetColors({c00, c00 + dv, c00 + du + dv, c00 + du});
    auto m = Material::Create("_X/Vertex Color");
    const vec3 tint(0.9f, 0.8f, 1.0f);
    m->SetColor(vec4(tint, 1));
    auto* quad = MakeObject("gradient", mesh, m);
    auto shot = Frame("vertex-lit-gradient");
    ASSERT_TRUE(shot);
    for (vec2 uv : {vec2(0.5f), vec2(0.2f, 0.3f), vec2(0.8f, 0.25f), vec2(0.3f, 0.85f)}) {
        vec3 s = cam->WorldToScreenPoint(quad->transform()->TransformPoint(vec3(uv * 2.0f - 1.0f, 0)));
        vec3 expected = vec3(c00 + du * uv.x + dv * uv.y) * tint * 0.45f;
        EXPECT_TRUE(ColorNear(shot->GetPixel(int(s.x), int(s.y)), vec4(expected, 1), 4.0f / 255))
            << uv.x << ", " << uv.y;
    }
}

// The fix minigame's look: vertex alpha 0.5 shows the dirt texture, 0 the repaired texture, values
// between blend the two; the alpha of "_Color" fades everything to the repaired look. The cut-off
// variant drops clear texels.
TEST_F(RenderTest, DamageShaderShowsDirtWhereVertexAlphaIsHighAndTheRepairedLookWhereItIsZero) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeSun(0.8f);
    const vec3 base(0.5f, 0.5f, 0.5f);
    const float lightLevel = 0.2f + 0.8f;
    auto mat = Material::Create("_X/Diffuse + Damage");
    mat->SetColor(vec4(base, 0));
    mat->SetTexture("_ColorTex", Texture2D::Solid(32, 32, vec4(1, 0, 0, 0.5f)));
    mat->SetTexture("_FixedTex", Texture2D::Solid(32, 32, vec4(0, 1, 0, 0.5f)));
    const vec3 dirtLook = glm::mix(base, vec3(1, 0, 0), 0.5f) * lightLevel;
    const vec3 repairedLook = glm::mix(base, vec3(0, 1, 0), 0.5f) * lightLevel;
    struct Case {
        const char* name;
        float vertexAlpha;
        float x;
        vec3 rubbing;  // expected while the part is being rubbed
    };
    const Case cases[] = {{"dirty", 0.5f, -1.7f, dirtLook},
                          {"half rubbed", 0.25f, 0, glm::mix(repairedLook, dirtLook, 0.5f)},
                          {"clean", 0, 1.7f, repairedLook}};
    for (const Case& c : cases)
        MakeObject(c.name, Quad(0.7f, vec4(0, 0, 0, c.vertexAlpha)), mat, {c.x, 0, 0});
    auto pixelOf = [&](const std::shared_ptr<Texture2D>& shot, float x) {
        vec3 at = cam->WorldToScreenPoint({x, 0, 0});
        return shot->GetPixel(int(at.x), int(at.y));
    };

    auto shot = Frame("damage-rubbing");
    for (const Case& c : cases) EXPECT_TRUE(ColorNear(pixelOf(shot, c.x), vec4(c.rubbing, 1))) << c.name;

    mat->SetColor(vec4(base, 1));
    shot = Frame("damage-repaired");
    for (const Case& c : cases) EXPECT_TRUE(ColorNear(pixelOf(shot, c.x), vec4(repairedLook, 1))) << c.name;

    // Cut-off: the left half of the main texture is clear, so only the right half is drawn.
    auto halfClear = Texture2D::Create(2, 1);
    halfClear->SetPixel(0, 0, vec4(1, 1, 1, 0));
    halfClear->SetPixel(1, 0, vec4(1, 1, 1, 1));
    halfClear->SetFilterMode(FilterMode::Point);
    halfClear->Apply();
    mat->SetShader(Shader::Find("_X/Diffuse + CutOff + Damage"));
    mat->SetMainTexture(halfClear);
    mat->SetColor(vec4(base, 0));
    shot = Frame("damage-cutoff");
    EXPECT_TRUE(ColorNear(pixelOf(shot, 1.7f - 0.35f), cam->backgroundColor));
    EXPECT_TRUE(ColorNear(pixelOf(shot, 1.7f + 0.35f), vec4(repairedLook, 1)));
}

TEST_F(RenderTest, HighlightShaderTintsTowardTheHighlightColour) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto plain = Material::Create("_X/Diffuse");
    plain->SetColor(vec4(0.2f, 0.2f, 0.8f, 1));
    auto* part = MakeObject("part", Quad(1), plain);
    vec3 at = cam->WorldToScreenPoint(vec3(0));
    vec4 before = Frame("highlight-before")->GetPixel(int(at.x), int(at.y));
    auto* r = part->GetComponent<MeshRenderer>();
    r->material()->SetShader(Shader::Find("_X/Diffuse + Color Highlight"));
    r->material()->SetColor("_HighlightColor", vec4(0.9f, 0.4f, 0, 1));
    vec4 after = Frame("highlight-after")->GetPixel(int(at.x), int(at.y));
    EXPECT_GT(after.r, before.r + 0.1f);
    EXPECT_LT(after.b, before.b);
    // The shared material kept its shader: the highlight went on this renderer's own copy.
    EXPECT_EQ(plain->shader()->name(), "_X/Diffuse");
}

TEST_F(RenderTest, RenderTargetHoldsWhatWasDrawnIntoIt) {
    auto target = RenderTexture::Create(64, 48);
    auto* iconCam = MakeCamera({0, 0, -3}, {0, 0, 0}, vec4(0, 0, 0, 0));  // transparent background
    iconCam->gameObject()->SetTag("Untagged");
    iconCam->SetTargetTexture(target);
    iconCam->orthographic = true;
    iconCam->orthographicSize = 1;
    iconCam->SetEnabled(false);  // drawn on demand, as the part icons are
    MakeObject("part", Quad(0.5f), Unlit(BLUE));
    ASSERT_TRUE(iconCam->Render());
    auto icon = Texture2D::Create(1, 1);
    ASSERT_TRUE(icon->ReadPixels(*target));
    Save(*icon, "render-target");
    EXPECT_EQ(icon->width(), 64);
    EXPECT_EQ(icon->height(), 48);
    EXPECT_TRUE(ColorNear(icon->GetPixel(32, 24), BLUE));
    EXPECT_TRUE(ColorNear(icon->GetPixel(2, 2), vec4(0)));
    // The target camera does not draw to the screen; with no screen camera the screen is black.
    auto shot = Frame("render-target-screen");
    EXPECT_TRUE(ColorNear(shot->GetPixel(W / 2, H / 2), BLACK));

    // A render-target camera that is enabled draws before the screen cameras every frame.
    iconCam->SetEnabled(true);
    MakeObject("other", Quad(0.2f), Unlit(RED), {0.6f, 0.6f, 0});
    Frame("render-target-enabled");
    ASSERT_TRUE(icon->ReadPixels(*target));
    vec3 redAt = iconCam->WorldToScreenPoint({0.6f, 0.6f, 0});
    EXPECT_TRUE(ColorNear(icon->GetPixel(int(redAt.x), int(redAt.y)), RED));
}

TEST_F(RenderTest, TexturesSampleBottomRowFirstAndSubRectangleUpdatesShow) {
    auto* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 1;
    auto tex = Texture2D::Create(2, 2);
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixel(0, 0, RED);    // bottom left
    tex->SetPixel(1, 0, GREEN);  // bottom right
    tex->SetPixel(0, 1, BLUE);   // top left
    tex->SetPixel(1, 1, vec4(1, 1, 1, 1));
    tex->Apply();
    auto mat = Material::Create("_X/Unlit");
    mat->SetMainTexture(tex);
    MakeObject("board", Quad(1), mat);
    auto at = [&](float x, float y) {
        vec3 s = cam->WorldToScreenPoint({x, y, 0});
        return vec2(s);
    };
    auto shot = Frame("texture-quadrants");
    auto pixel = [&](vec2 p) { return shot->GetPixel(int(p.x), int(p.y)); };
    EXPECT_TRUE(ColorNear(pixel(at(-0.5f, -0.5f)), RED));
    EXPECT_TRUE(ColorNear(pixel(at(0.5f, -0.5f)), GREEN));
    EXPECT_TRUE(ColorNear(pixel(at(-0.5f, 0.5f)), BLUE));

    // A one-texel update shows only after Apply.
    const std::uint8_t yellow[4] = {255, 255, 0, 255};
    ASSERT_TRUE(tex->SetPixels(1, 0, 1, 1, yellow));
    shot = Frame("texture-before-apply");
    EXPECT_TRUE(ColorNear(pixel(at(0.5f, -0.5f)), GREEN));
    tex->Apply();
    shot = Frame("texture-after-apply");
    EXPECT_TRUE(ColorNear(pixel(at(0.5f, -0.5f)), vec4(1, 1, 0, 1)));
    EXPECT_TRUE(ColorNear(pixel(at(-0.5f, -0.5f)), RED));
}

TEST_F(RenderTest, AlphaTextureBlendsAsCoverageInTheUiShader) {
    auto* cam = MakeCamera({0, 0, -3}, {0, 0, 0}, BLACK);
    cam->orthographic = true;
    cam->orthographicSize = 1;
    auto glyphs = Texture2D::Create(4, 4, TextureFormat::Alpha8);
    std::vector<std::uint8_t> coverage(16, 128);
    glyphs->SetPixels(coverage.data(), coverage.size());
    glyphs->Apply();
    auto mat = Material::Create("UI/Default");
    mat->SetColor(vec4(1, 1, 1, 1));
    mat->SetMainTexture(glyphs);
    MakeObject("text", Quad(1), mat);
    auto shot = Frame("alpha8");
    EXPECT_TRUE(ColorNear(shot->GetPixel(W / 2, H / 2), vec4(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)));
}

TEST_F(RenderTest, VertexColourUpdatesShowNextFrame) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto m = Material::Create("_X/Vertex Color");
    RenderSettings::SetAmbientLight(vec4(1));
    auto* go = MakeObject("painted", Quad(1, vec4(1, 0, 0, 1)), m);
    vec3 at = cam->WorldToScreenPoint(vec3(0));
    EXPECT_TRUE(ColorNear(Frame("vertex-colour-red")->GetPixel(int(at.x), int(at.y)), RED));
    auto mesh = go->GetComponent<MeshFilter>()->mesh();
    mesh->SetColors(std::vector<vec4>(4, vec4(0, 1, 0, 1)));
    EXPECT_TRUE(ColorNear(Frame("vertex-colour-green")->GetPixel(int(at.x), int(at.y)), GREEN));
}

// Overlay passes come after every camera, in ascending order, with the screen bound and the whole
// screen as viewport; a removed pass is not called; a program compiled with the helper draws.
TEST(GlProgramTest, FragmentPrecisionIsFullOnRasterizersThatRunOnTheCpu) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "highp"},
        {"softpipe", "highp"},
        {"SwiftShader Device (Subzero) (0x0000C0DE)", "highp"},
        {"Google SwiftShader", "highp"},
        {"Mali-G78", "mediump"},
        {"Adreno (TM) 650", "mediump"},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "mediump"},
        {"", "mediump"},
    };
    for (const auto& [renderer, precision] : cases)
        EXPECT_EQ(GlProgram::FloatPrecisionFor(renderer), precision) << renderer;
}

TEST_F(RenderTest, OverlayPassesRunInOrderAfterTheCameras) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, BLUE);
    std::vector<std::string> calls;
    std::unique_ptr<GlProgram> program;
    auto late = Renderer::AddOverlayPass(10, [&](const OverlayContext& oc) {
        calls.push_back("late");
        EXPECT_EQ(oc.width, W);
        EXPECT_EQ(oc.height, H);
        GLint viewport[4], bound = 0;
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(viewport[2], W);
        EXPECT_EQ(viewport[3], H);
        EXPECT_EQ(static_cast<unsigned>(bound), oc.framebuffer);
        if (!program)
            program = GlProgram::Compile(
                "overlay-test", "in vec2 a_P; void main() { gl_Position = vec4(a_P, 0.0, 1.0); }",
                "uniform vec4 u_C; out vec4 o; void main() { o = u_C; }", {{"a_P", 0}});
        ASSERT_TRUE(program);
        program->Use();
        glUniform4f(program->UniformLocation("u_C"), 1, 0, 0, 1);
        // The left half of the screen, drawn from client memory.
        const float left[] = {-1, -1, 0, -1, 0, 1, -1, -1, 0, 1, -1, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, left);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glDisableVertexAttribArray(0);
    });
    auto early = Renderer::AddOverlayPass(5, [&](const OverlayContext&) { calls.push_back("early"); });
    auto removed = Renderer::AddOverlayPass(7, [&](const OverlayContext&) { calls.push_back("removed"); });
    Renderer::RemoveOverlayPass(removed);
    auto shot = Frame("overlay");
    Renderer::RemoveOverlayPass(late);
    Renderer::RemoveOverlayPass(early);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    EXPECT_TRUE(ColorNear(shot->GetPixel(W / 4, H / 2), RED));
    EXPECT_TRUE(ColorNear(shot->GetPixel(3 * W / 4, H / 2), BLUE));
    EXPECT_EQ(GlProgram::Compile("broken", "void main() { nonsense }", "void main() {}"), nullptr);
}

// Opaque geometry in front hides what is behind, whatever order the renderers were made in.
TEST_F(RenderTest, DepthTestKeepsTheNearestSurface) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeObject("near", Quad(0.5f), Unlit(RED), {0, 0, -1});
    MakeObject("far", Quad(1.0f), Unlit(GREEN), {0, 0, 1});
    auto shot = Frame("depth");
    vec3 centre = cam->WorldToScreenPoint({0, 0, -1});
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(centre.x), int(centre.y)), RED));
    vec3 edge = cam->WorldToScreenPoint({0.8f, 0, 1});
    EXPECT_TRUE(ColorNear(shot->GetPixel(int(edge.x), int(edge.y)), GREEN));
}

// Opaque surfaces go front to back whatever order they were made in, so what lies behind a nearer
// one is not shaded: the overdraw view counts one fragment where the two overlap.
TEST_F(RenderTest, OpaqueSurfacesAreShadedFrontToBackAndTheOverdrawViewCountsFragments) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeObject("far", Quad(1.0f), Unlit(GREEN), {0, 0, 1});
    MakeObject("near", Quad(0.5f), Unlit(RED), {0, 0, -1});
    renderer->SetOverdrawView(true);
    auto shot = Frame("overdraw-front-to-back");
    renderer->SetOverdrawView(false);
    auto count = [&](vec3 world) {
        vec3 p = cam->WorldToScreenPoint(world);
        return static_cast<int>(std::lround(shot->GetPixel(int(p.x), int(p.y)).r * 255));
    };
    EXPECT_EQ(count({0, 0, -1}), 1) << "the near quad only";
    EXPECT_EQ(count({0.8f, 0, 1}), 1) << "the far quad where nothing is in front";
    EXPECT_EQ(shot->GetPixel(1, 1).r, 0.0f) << "nothing drawn in the corner";
}

// A mesh around the eye (a room: its far wall ahead, a corner behind the eye) goes after what stands
// in it, though its centre is nearer: the far wall is not shaded where a quad in the room hides it.
TEST_F(RenderTest, WhatStandsAroundTheEyeIsShadedAfterWhatStandsInIt) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto room = Mesh::Create("Room");
    room->SetVertices(
        {{-9, -9, 6}, {-9, 9, 6}, {9, 9, 6}, {9, -9, 6}, {0, 0, -8}, {0, 0.1f, -8}, {0.1f, 0, -8}});
    room->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6});
    MakeObject("room", room, Unlit(GREEN));
    MakeObject("in the room", Quad(0.5f), Unlit(RED), {0, 0, 3});
    renderer->SetOverdrawView(true);
    auto shot = Frame("overdraw-room");
    renderer->SetOverdrawView(false);
    vec3 p = cam->WorldToScreenPoint({0, 0, 3});
    EXPECT_EQ(std::lround(shot->GetPixel(int(p.x), int(p.y)).r * 255), 1);
}

// A material that leaves "_MainTex" unset draws with the variant that reads no texture: the same
// colour as one given a white texture, for each shader that has one.
TEST_F(RenderTest, AnUnsetMainTextureDrawsAsAWhiteOne) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto* lightObject = GameObject::Create("Sun");
    lightObject->AddComponent<Light>()->intensity = 0.5f;
    lightObject->transform()->LookAt({0, 0, 1});
    const vec4 colour(0.8f, 0.6f, 0.4f, 1);
    for (const char* shader : {"_X/Diffuse", "_X/Vertex Color", "_X/Unlit", "_X/Diffuse + CutOff"}) {
        auto unset = Material::Create(shader);
        unset->SetColor(colour);
        auto white = Material::Create(shader);
        white->SetColor(colour);
        white->SetMainTexture(Texture2D::WhiteTexture());
        auto* left = MakeObject("unset", Quad(0.5f), unset, {-1, 0, 0});
        auto* right = MakeObject("white", Quad(0.5f), white, {1, 0, 0});
        auto shot = Frame(std::string("white-main-texture-") + shader);
        vec3 l = cam->WorldToScreenPoint({-1, 0, 0}), r = cam->WorldToScreenPoint({1, 0, 0});
        vec4 a = shot->GetPixel(int(l.x), int(l.y)), b = shot->GetPixel(int(r.x), int(r.y));
        EXPECT_TRUE(ColorNear(a, b, 1.0f / 255)) << shader;
        EXPECT_GT(a.r, 0.1f) << shader << " draws";
        Object::DestroyImmediate(left);
        Object::DestroyImmediate(right);
    }
}

// What a player taps is what they see: a ray from any screen point hits the mesh collider (shaped
// from its MeshFilter) of the part drawn there, the nearer one where two overlap, and nothing where
// the background shows.
TEST_F(PickingTest, ScreenPointRaysHitTheMeshCollidersOfWhatIsDrawnThere) {
    auto* cam = MakeCamera({2, 3, -6}, {0, 0, 0}, BLUE);
    cam->fieldOfView = 45;
    auto* near = MakeObject("near", Quad(0.6f), Unlit(RED), {0.3f, 0.2f, -1});
    near->transform()->SetEulerAngles({0, 25, 0});
    auto* far = MakeObject("far", Quad(1.5f), Unlit(GREEN), {0, 0, 1});
    near->AddComponent<MeshCollider>();
    far->AddComponent<MeshCollider>();
    auto shot = Frame("picking");
    ASSERT_TRUE(shot);
    int seen[3] = {};
    for (int y = 1; y < H - 1; y += 3)
        for (int x = 1; x < W - 1; x += 3) {
            vec4 c = shot->GetPixel(x, y);
            // Pixels on an edge could go either way; the test is about the areas.
            bool inside = true;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                inside = inside && ColorNear(shot->GetPixel(x + dx, y + dy), c);
            if (!inside) continue;
            RaycastHit hit;
            bool found = Physics::Raycast(cam->ScreenPointToRay({x + 0.5f, y + 0.5f, 0}), hit);
            GameObject* expected = ColorNear(c, RED) ? near : ColorNear(c, GREEN) ? far : nullptr;
            ASSERT_EQ(found ? hit.gameObject() : nullptr, expected) << "at " << x << "," << y;
            ++seen[expected == near ? 0 : expected == far ? 1 : 2];
        }
    for (int count : seen) EXPECT_GT(count, 20);
}

// A phone recreates its GL context when the game comes back from the background: meshes built for the
// first context must draw the same in the next one, vertex colours included.
TEST_F(RenderTest, VertexColouredMeshDrawsTheSameInANewContext) {
    auto mesh = Quad(1.0f, GREEN);
    auto material = Material::Create("_X/Vertex Color");
    material->SetColor(vec4(1));
    MakeCamera({0, 0, -5}, {0, 0, 0}, BLUE);
    MakeObject("quad", mesh, material);
    auto first = Frame("context-first");
    ASSERT_TRUE(first);
    const vec4 seen = first->GetPixel(W / 2, H / 2);
    EXPECT_GT(seen.g, 0.1f) << "the quad is drawn in its vertex colour";

    runtime->RemoveSubsystem(renderer.get());
    renderer.reset();
    context.reset();
    std::string error;
    context = OffscreenContext::Create(W, H, &error);
    ASSERT_TRUE(context) << error;
    renderer = std::make_unique<Renderer>(context.get());
    runtime->AddSubsystem(renderer.get());
    auto second = Frame("context-second");
    ASSERT_TRUE(second);
    EXPECT_TRUE(ColorNear(second->GetPixel(W / 2, H / 2), seen)) << "the colours were uploaded again";
}

// A closed cube's back faces are left out, and yet its near face (green; the others are red) shows
// from outside whether or not its model matrix mirrors it, and from inside, where only back faces
// face the eye, the far face is drawn.
TEST_F(RenderTest, ClosedSolidsShowFromOutsideMirroredOrNotAndFromInside) {
    auto cube = Cubes({vec3(0)}, [](vec3, vec3 normal) { return normal == vec3(0, 0, -1); });
    ASSERT_TRUE(cube->closedSurface());
    auto* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    auto* solid = MakeObject("cube", cube, Unlit(GREEN));
    solid->GetComponent<MeshRenderer>()->SetSharedMaterials({Unlit(GREEN), Unlit(RED)});
    vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    for (vec3 scale : {vec3(1), vec3(-1, 1, 1)}) {
        solid->transform()->SetLocalScale(scale);
        auto shot = Frame(scale.x < 0 ? "closed-mirrored" : "closed");
        EXPECT_TRUE(ColorNear(shot->GetPixel(int(centre.x), int(centre.y)), GREEN)) << "scale x " << scale.x;
        EXPECT_EQ(renderer->lastFrameStats().trianglesOneSided, 12) << "scale x " << scale.x;
    }
    solid->transform()->SetLocalScale(vec3(4));
    cam->transform()->SetPosition({0, 0, -1});
    auto inside = Frame("closed-inside");
    EXPECT_TRUE(ColorNear(inside->GetPixel(int(centre.x), int(centre.y)), RED));
    EXPECT_EQ(renderer->lastFrameStats().trianglesOneSided, 0);
}

// Two closed boxes in one mesh, like a room's walls: with the eye between them, inside the mesh's
// whole box but outside each part, both parts keep only their front faces and show their near faces;
// with the eye inside one part the mesh is drawn from both sides.
TEST_F(RenderTest, SeparateClosedPartsAreJudgedEachFromTheEye) {
    // The faces that look at the middle, where the eye stands, are green.
    auto walls = Cubes({vec3(-3, 0, 0), vec3(3, 0, 0)},
                       [](vec3 centre, vec3 normal) { return normal.x == -centre.x / 3; });
    ASSERT_TRUE(walls->closedSurface());
    ASSERT_EQ(walls->closedParts().size(), 2u);
    auto* room = MakeObject("walls", walls, Unlit(GREEN));
    room->GetComponent<MeshRenderer>()->SetSharedMaterials({Unlit(GREEN), Unlit(RED)});
    for (float look : {-1.0f, 1.0f}) {
        auto* cam = MakeCamera({0, 0, 0}, {look, 0, 0});
        vec3 wall = cam->WorldToScreenPoint({look * 2, 0, 0});
        auto shot = Frame(look < 0 ? "parts-left" : "parts-right");
        EXPECT_TRUE(ColorNear(shot->GetPixel(int(wall.x), int(wall.y)), GREEN)) << "looking " << look;
        EXPECT_EQ(renderer->lastFrameStats().trianglesOneSided, 24) << "looking " << look;
        cam->transform()->SetPosition({2.5f, 0, 0.2f});  // inside the right-hand part
        Frame(look < 0 ? "in-part-left" : "in-part-right");
        EXPECT_EQ(renderer->lastFrameStats().trianglesOneSided, 0) << "looking " << look;
        Object::DestroyImmediate(cam->gameObject());
    }
}
