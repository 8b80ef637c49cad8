// Mesh data, bounds, materials and camera maths: everything that works without GL, as headless
// picking depends on it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace eng;

namespace {
class SceneDataTest : public ::testing::Test {
protected:
    SceneDataTest() { Screen::SetResolution(1000, 500); }
    Runtime runtime{RuntimeConfig{}};

    static std::shared_ptr<Mesh> Box() {
        auto m = Mesh::Create("Box");
        std::vector<vec3> v;
        for (int i = 0; i < 8; ++i)
            v.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 2.0f : 0.0f, i & 4 ? 0.5f : -0.5f});
        m->SetVertices(v);
        m->SetTriangles({0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5});
        return m;
    }
};
}  // namespace

TEST_F(SceneDataTest, MeshBoundsFollowTheVerticesAndBadIndicesAreRefused) {
    auto m = Box();
    EXPECT_EQ(m->bounds().min(), vec3(-1, 0, -0.5f));
    EXPECT_EQ(m->bounds().max(), vec3(1, 2, 0.5f));
    auto before = m->GetTriangles();
    EXPECT_FALSE(m->SetTriangles({0, 1, 8}));  // vertex 8 does not exist
    EXPECT_FALSE(m->SetTriangles({0, 1}));     // not whole triangles
    EXPECT_EQ(m->GetTriangles(), before);
    EXPECT_TRUE(m->SetTriangles({0, 1, 2}, 1));
    EXPECT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->triangleCount(), 5);
}

TEST_F(SceneDataTest, RecalculatedNormalsPointOutOfClockwiseFaces) {
    auto m = Mesh::Create();
    // Seen from -Z (a camera looking along +Z), these run clockwise.
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m->SetTriangles({0, 1, 2});
    m->RecalculateNormals();
    for (auto& n : m->normals()) EXPECT_NEAR(glm::distance(n, vec3(0, 0, -1)), 0, 1e-6f);
}

TEST_F(SceneDataTest, RendererBoundsAreTheMeshBoundsInTheWorld) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* go = GameObject::Create("part", parent->transform());
    go->transform()->SetLocalPosition({0, 1, 0});
    go->transform()->SetLocalRotation(AngleAxis(90, VEC_UP));
    go->AddComponent<MeshFilter>(Box());
    auto* r = go->AddComponent<MeshRenderer>();
    Bounds b = r->bounds();
    // Turned a quarter about Y, the box's x and z swap; then doubled and moved.
    EXPECT_NEAR(glm::distance(b.min(), vec3(10 - 1, 2, -2)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(b.max(), vec3(10 + 1, 6, 2)), 0, 1e-4f);
    // Without a mesh: a point at the object.
    auto* empty = GameObject::Create("empty");
    empty->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(empty->AddComponent<MeshRenderer>()->bounds().center, vec3(1, 2, 3));
}

TEST_F(SceneDataTest, BoundsRayIntersection) {
    Bounds b(vec3(0), vec3(2));
    struct Case {
        Ray ray;
        float expected;  // negative: a miss
    } cases[] = {
        {Ray({0, 0, -5}, {0, 0, 1}), 4},
        {Ray({0, 0, 0}, {1, 0, 0}), 0},    // starts inside
        {Ray({0, 3, -5}, {0, 0, 1}), -1},  // passes above
        {Ray({0, 0, 5}, {0, 0, 1}), -1},   // points away
        {Ray({-5, -5, 0}, {1, 1, 0}), 4 * std::sqrt(2.0f)},
    };
    for (auto& c : cases) {
        float t = b.IntersectRay(c.ray);
        if (c.expected < 0)
            EXPECT_LT(t, 0);
        else
            EXPECT_NEAR(t, c.expected, 1e-4f);
    }
}

TEST_F(SceneDataTest, RendererMaterialsAreOwnCopiesAndSharedMaterialsAreShared) {
    auto paint = Material::Create("_X/Diffuse", "CarPaint");
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(paint);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(paint);
    // Painting the shared material paints both.
    paint->SetColor(vec4(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), vec4(1, 0, 0, 1));
    // A's own copy keeps the values but no longer follows the shared one, nor changes it.
    auto own = a->material();
    EXPECT_NE(own, paint);
    EXPECT_EQ(own->GetName(), "CarPaint (Instance)");
    EXPECT_EQ(own->color(), vec4(1, 0, 0, 1));
    own->SetColor(vec4(0, 1, 0, 1));
    EXPECT_EQ(paint->color(), vec4(1, 0, 0, 1));
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(b->sharedMaterial(), paint);
}

TEST_F(SceneDataTest, MaterialValuesFallBackToTheShaderDefaults) {
    auto m = Material::Create("_X/Diffuse + CutOff + Damage");
    EXPECT_EQ(m->color(), vec4(1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
    EXPECT_TRUE(m->HasProperty("_FixedTex"));
    EXPECT_FALSE(m->HasProperty("_HighlightColor"));
    m->SetColor("_HighlightColor", vec4(1, 0, 0, 1));  // kept for a shader that has it
    m->SetShader(Shader::Find("_X/Diffuse + Color Highlight"));
    EXPECT_EQ(m->GetColor("_HighlightColor"), vec4(1, 0, 0, 1));
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    EXPECT_EQ(Material::Create("No/Such Shader")->shader()->name(), "_X/Diffuse");
    for (const char* name : {"_X/Diffuse", "_X/Diffuse + Color Highlight", "_X/Diffuse + Damage",
                             "_X/Diffuse + CutOff + Damage", "_X/Unlit", "UI/Default"})
        EXPECT_NE(Shader::Find(name), nullptr) << name;
}

TEST_F(SceneDataTest, MeshFilterMeshIsAnOwnCopyOnFirstUse) {
    auto shared = Box();
    auto* a = GameObject::Create("a")->AddComponent<MeshFilter>(shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshFilter>(shared);
    auto own = a->mesh();
    own->SetColors(std::vector<vec4>(8, vec4(0, 0, 0, 0.5f)));
    EXPECT_NE(own, shared);
    EXPECT_TRUE(shared->colors().empty());
    EXPECT_EQ(b->sharedMesh(), shared);
    EXPECT_EQ(a->mesh(), own);
}

// The picking maths on a 1000 x 500 screen with no GL at all: the centre of the screen looks down
// the camera's forward axis, a point on that axis lands in the centre, and corners follow the
// field of view.
TEST_F(SceneDataTest, CameraMathsWorksWithoutGL) {
    Renderer noGL(nullptr);
    EXPECT_FALSE(noGL.hasGL());
    noGL.Render();  // nothing to do, nothing to fail
    EXPECT_EQ(noGL.CaptureScreen(), nullptr);
    std::string error;
    EXPECT_FALSE(noGL.SaveScreenshot("/nonexistent/x.png", &error));
    EXPECT_FALSE(error.empty());

    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 1, -10});
    go->transform()->SetRotation(AngleAxis(30, VEC_UP));
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60;
    Ray centre = cam->ScreenPointToRay({500, 250, 0});
    EXPECT_NEAR(glm::distance(centre.direction, go->transform()->forward()), 0, 1e-5f);
    vec3 ahead = go->transform()->position() + go->transform()->forward() * 7.0f;
    vec3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 500, 1e-2f);
    EXPECT_NEAR(s.y, 250, 1e-2f);
    EXPECT_NEAR(s.z, 7, 1e-4f);
    // The top edge of the screen is half the vertical field of view above the axis.
    Ray top = cam->ScreenPointToRay({500, 500, 0});
    EXPECT_NEAR(Angle(top.direction, centre.direction), 30, 1e-2f);
    EXPECT_GT(glm::dot(top.direction, go->transform()->up()), 0);
    // Right of the screen is the camera's right.
    Ray right = cam->ScreenPointToRay({1000, 250, 0});
    EXPECT_GT(glm::dot(right.direction, go->transform()->right()), 0);
}

TEST_F(SceneDataTest, TexturePixelsSubRectanglesResizeAndPng) {
    auto t = Texture2D::Create(4, 3);
    t->SetPixel(0, 0, vec4(1, 0, 0, 1));  // bottom left
    t->SetPixel(3, 2, vec4(0, 0, 1, 1));  // top right
    const std::uint8_t block[2 * 4] = {0, 255, 0, 255, 0, 255, 0, 255};
    EXPECT_TRUE(t->SetPixels(1, 1, 2, 1, block));
    EXPECT_FALSE(t->SetPixels(3, 1, 2, 1, block));  // would run off the right edge
    EXPECT_EQ(t->GetPixel(2, 1), vec4(0, 1, 0, 1));
    EXPECT_EQ(t->GetPixel(3, 1), vec4(0));
    auto png = t->EncodeToPNG();
    auto back = Texture2D::LoadFromMemory(png.data(), png.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rawData(), t->rawData());  // rows come back in the same order
    t->Resize(8, 8);
    EXPECT_EQ(t->GetPixel(0, 0), vec4(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(3, 2), vec4(0, 0, 1, 1));
    EXPECT_EQ(t->GetPixel(7, 7), vec4(0));
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_EQ(Texture2D::LoadFromMemory(junk, sizeof junk), nullptr);
    EXPECT_EQ(Texture2D::LoadFromFile("/nonexistent.png"), nullptr);
}

TEST_F(SceneDataTest, SpriteUvsAndBorders) {
    auto t = Texture2D::Create(200, 100);
    auto s = Sprite::Create(t, Rect{50, 20, 100, 60}, {0.5f, 0}, 50, vec4(10, 5, 20, 15));
    EXPECT_EQ(s->uv(), vec4(0.25f, 0.2f, 0.75f, 0.8f));
    EXPECT_EQ(s->innerUV(), vec4(60 / 200.0f, 25 / 100.0f, 130 / 200.0f, 65 / 100.0f));
    EXPECT_EQ(s->pivotPixels(), vec2(50, 0));
    EXPECT_EQ(s->size(), vec2(2, 1.2f));
    // A rect past the texture is cut to it.
    EXPECT_EQ(Sprite::Create(t, Rect{150, 50, 100, 100})->rect(), (Rect{150, 50, 50, 50}));
}
