// What lies wholly inside a closed opaque shell (an engine inside a car's body) is left out of the
// drawing, and is drawn again the moment anything of it could show.
#include <functional>

#include "engine/render/MeshInterior.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/RenderFixture.h"

using namespace eng;
using namespace eng::test;

namespace {
const vec4 RED(1, 0, 0, 1), GREEN(0, 1, 0, 1);

// A closed box of half size `half` about the origin, faces outward; `leaveOut` faces (from the
// last) are left open.
std::shared_ptr<Mesh> Box(float half, int leaveOut = 0) {
    auto m = Mesh::Create("Box");
    std::vector<vec3> positions;
    std::vector<std::uint32_t> indices;
    const vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const vec3 faces[6][3] = {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}};
    for (int f = 0; f < 6 - leaveOut; ++f) {
        auto base = static_cast<std::uint32_t>(positions.size());
        const auto& n = faces[f];
        for (vec3 corner : {n[0] - n[1] - n[2], n[0] + n[1] - n[2], n[0] + n[1] + n[2], n[0] - n[1] + n[2]})
            positions.push_back(corner * half);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    m->SetVertices(positions);
    m->SetTriangles(indices);
    return m;
}

class HiddenInsideTest : public RenderFixture {};
}  // namespace

TEST(MeshInteriorTest, ABoxIsEnclosedOnlyWhollyInsideAndClearOfTheSurfaces) {
    auto shell = Box(1);
    const auto& p = shell->vertices();
    const auto indices = shell->triangles();
    ASSERT_TRUE(MeshInterior::ClosedExactly(p, indices));
    EXPECT_FALSE(MeshInterior::ClosedExactly(Box(1, 1)->vertices(), Box(1, 1)->triangles()));
    struct Case {
        const char* name;
        Bounds box;
        bool enclosed;
    };
    for (const Case& c : {Case{"small, in the middle", Bounds(vec3(0), vec3(0.5f)), true},
                          Case{"off the middle, clear", Bounds(vec3(0.5f, -0.4f, 0.3f), vec3(0.6f)), true},
                          Case{"through a face", Bounds(vec3(0.9f, 0, 0), vec3(0.4f)), false},
                          Case{"around the whole shell", Bounds(vec3(0), vec3(3)), false},
                          Case{"outside", Bounds(vec3(3, 0, 0), vec3(0.5f)), false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeshInterior::Encloses(p, indices, c.box), c.enclosed);
    }
}

// A green box inside a red closed shell, the camera outside: the green one is left out, the picture
// the same as when it is drawn. Each change that could let it show draws it again, and undoing the
// change leaves it out again.
TEST_F(HiddenInsideTest, APartInsideAShellIsDrawnAgainWhenTheShellCouldLetItShow) {
    auto* cam = MakeCamera({0.4f, 0.7f, -6}, {0, 0, 0});
    auto* shell = MakeObject("shell", Box(1), Unlit(RED));
    auto* shellRenderer = shell->GetComponent<MeshRenderer>();
    shellRenderer->SetHidesInside(true);
    auto* inside = MakeObject("inside", Box(0.5f), Unlit(GREEN), vec3(0.2f, 0, 0.1f));

    auto hidden = Frame("inside-hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(renderer->lastFrameStats().hiddenInside, 1);
    EXPECT_EQ(renderer->lastFrameStats().triangles, 12);
    shellRenderer->SetHidesInside(false);
    auto drawn = Frame("inside-drawn");
    EXPECT_EQ(renderer->lastFrameStats().triangles, 24);
    EXPECT_EQ(hidden->rawData(), drawn->rawData()) << "leaving out what is inside changes no pixel";
    shellRenderer->SetHidesInside(true);

    auto faded = Material::Create("_X/Diffuse Transparent");
    faded->SetColor(vec4(1, 0, 0, 0.25f));
    const auto ownMaterial = shellRenderer->sharedMaterial();
    auto mesh = shell->GetComponent<MeshFilter>()->sharedMesh();
    auto* view = cam->transform();
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
        int triangles;    // drawn: the part's 12 and what is drawn of the shell
        bool greenShows;  // where the part's middle is seen
    };
    const Case cases[] = {
        {"the shell faded", [&] { shellRenderer->SetSharedMaterial(faded); },
         [&] { shellRenderer->SetSharedMaterial(ownMaterial); }, 24, true},
        {"the shell taken away", [&] { shell->SetActive(false); }, [&] { shell->SetActive(true); }, 12, true},
        {"the shell moved so that the part stands out of it",
         [&] {
             shell->transform()->SetPosition({1, 0, 0});
         },
         [&] {
             shell->transform()->SetPosition({0, 0, 0});
         },
         24, false},
        {"the shell open on one side", [&] { shell->GetComponent<MeshFilter>()->SetSharedMesh(Box(1, 1)); },
         [&] { shell->GetComponent<MeshFilter>()->SetSharedMesh(mesh); }, 22, false},
        {"the part grown to touch the shell", [&] { inside->transform()->SetLocalScale(vec3(1.6f)); },
         [&] { inside->transform()->SetLocalScale(vec3(1)); }, 24, false},
        {"the eye inside the shell",
         [&] {
             view->SetPosition({0, 0, -0.9f});
         },
         [&] {
             view->SetPosition({0.4f, 0.7f, -6});
         },
         24, true},
        {"the shell on a layer the camera does not draw", [&] { shell->SetLayer(5); },
         [&] { shell->SetLayer(0); }, 12, true},
        {"an orthographic camera", [&] { cam->orthographic = true; }, [&] { cam->orthographic = false; }, 24,
         false},
    };
    cam->cullingMask = ~(1u << 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        auto shot = Frame("inside-shows");
        EXPECT_EQ(renderer->lastFrameStats().hiddenInside, 0);
        EXPECT_EQ(renderer->lastFrameStats().triangles, c.triangles) << "the part inside is drawn";
        if (c.greenShows) {
            const vec3 at = cam->WorldToScreenPoint({0.2f, 0, 0.1f});
            EXPECT_GT(shot->GetPixel(int(at.x), int(at.y)).g, 0.2f);
        }
        c.undo();
        Frame("inside-hidden-again");
        EXPECT_EQ(renderer->lastFrameStats().hiddenInside, 1) << "hidden again once undone";
    }
}
