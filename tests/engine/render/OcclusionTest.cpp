// A renderer tested for occlusion is left out when its box lies wholly behind what the rest of the
// opaque drawing put in the depth buffer, and drawn whenever any of it could show: the picture is
// the same as drawing it.
#include "engine/render/Shader.h"
#include "tests/engine/render/RenderFixture.h"

using namespace eng;
using namespace eng::test;

namespace {
const vec4 RED(1, 0, 0, 1), GREEN(0, 1, 0, 1);

class OcclusionTest : public RenderFixture {};
}  // namespace

TEST_F(OcclusionTest, APartBehindTheRestIsLeftOutAndDrawnWhereverItCouldShow) {
    auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto* wall = MakeObject("wall", Quad(2), Unlit(RED));
    auto* wallRenderer = wall->GetComponent<MeshRenderer>();
    const auto opaque = wallRenderer->sharedMaterial();
    auto faded = Material::Create("_X/Unlit Transparent");
    faded->SetColor(vec4(1, 0, 0, 0.5f));
    auto* part = MakeObject("part", Quad(0.3f), Unlit(GREEN));
    auto* partRenderer = part->GetComponent<MeshRenderer>();

    struct Case {
        const char* name;
        vec3 at;          // the part's middle
        bool wallFaded;   // the wall drawn transparent: nothing opaque before the part
        bool occluded;    // left out
        vec3 greenPoint;  // a point of the part that shows green when it is seen
    };
    const Case cases[] = {
        {"behind the wall", {0, 0, 1}, false, true, {}},
        {"before the wall", {0, 0, -1}, false, false, {0, 0, -1}},
        {"behind the wall, its outer edge past the wall's", {2.4f, 0, 1}, false, false, {2.65f, 0, 1}},
        {"behind a faded wall", {0, 0, 1}, true, false, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part->transform()->SetPosition(c.at);
        wallRenderer->SetSharedMaterial(c.wallFaded ? faded : opaque);
        partRenderer->SetOcclusionTested(false);
        auto drawn = Frame("occlusion-drawn");
        partRenderer->SetOcclusionTested(true);
        auto tested = Frame("occlusion-tested");
        ASSERT_TRUE(drawn && tested);
        EXPECT_EQ(renderer->lastFrameStats().occluded, c.occluded ? 1 : 0);
        EXPECT_EQ(renderer->lastFrameStats().triangles, c.occluded ? 2 : 4);
        EXPECT_EQ(tested->rawData(), drawn->rawData()) << "the same picture as drawing it";
        if (c.greenPoint != vec3(0)) {
            const vec3 at = cam->WorldToScreenPoint(c.greenPoint);
            EXPECT_GT(tested->GetPixel(int(at.x), int(at.y)).g, 0.4f);
        }
    }
}
