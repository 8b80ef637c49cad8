/*
 * Checks the arithmetic that turns anchors, pivots, scales, turns and layout groups into screen
 * rectangles, and sprites into quads, against numbers worked out by hand. The scene tests place
 * elements under a canvas and read their rectangles back; the scaler and mesh tests call the
 * functions directly and need no scene. Coordinates start at the bottom left with y pointing up,
 * and a rectangle is given by its lower-left corner and size. A test that changes a transform
 * after building runs a layout pass or builds the mesh before it reads screen positions.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;

namespace {

// The tolerance of a hundredth of a pixel absorbs float rounding; the label tells which case or
// item failed.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

class RectLayoutTest : public test::UiTestScene {};

// Expand takes the smaller of the two ratios to the 1280 x 1024 reference, Shrink the larger. For
// 2400 x 1080 the ratios are 1.875 and about 1.055, so Expand gives the latter.
TEST(CanvasScalerTest, ExpandKeepsTheWholeReferenceAreaVisible) {
    using M = CanvasScaler::ScreenMatchMode;
    struct Case {
        vec2 screen;
        M mode;
        // Weighs width against height in the matching mode. At 0.5 the ratios 2 and 1 of a 2560 x
        // 1024 screen give their geometric mean, the square root of 2.
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1280, 1024}, M::Expand, 0, 1.0f},          // the reference itself
        {{2560, 2048}, M::Expand, 0, 2.0f},          // twice as large both ways
        {{1280, 720}, M::Expand, 0, 720.0f / 1024},  // wide desktop: height limits
        {{2400, 1080}, M::Expand, 0, 1080.0f / 1024},
        {{720, 1280}, M::Expand, 0, 720.0f / 1280},  // portrait: width limits
        {{1280, 720}, M::Shrink, 0, 1.0f},
        {{2560, 1024}, M::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {{0, 720}, M::Expand, 0, 1.0f},  // a window minimised to nothing does not divide by zero
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, {1280, 1024}, c.mode, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y;
}

TEST_F(RectLayoutTest, AnchorsPivotsAndOffsetsPlaceRectanglesOnTheScreen) {
    // At 1280 x 1024 the scale is 1, so canvas units are pixels.
    struct Case {
        const char* what;
        // The size is what is added to the span between the anchors: the full size when they
        // coincide, a difference when they are apart.
        vec2 anchorMin, anchorMax, pivot, pos, size;
        UiRect expected;
    };
    // The pivot is put at the anchor plus the position, and the rectangle is laid around it.
    // Bottom-right: the anchor (1280, 0) plus (-10, 10) puts the pivot at (1270, 10), and with the
    // pivot on the right edge a width of 50 starts at 1220. Stretched: 1280 - 40 = 1240 and 1024 -
    // 100 = 924, centred, which leaves 20 and 50 at the sides.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 462, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {120, 120}, {20, 884, 120, 120}},
        {"bottom-right, pivot at its corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {50, 40},
         {1220, 10, 50, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1240, 924}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 904, 1280, 120}},
        {"pivot moves the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 100},
         {640, 512, 100, 100}},
    };
    for (const auto& c : cases) {
        auto* go = GameObject::Create<RectTransform>(c.what, canvas->transform());
        auto* rt = go->transformAs<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.pos);
        rt->SetSizeDelta(c.size);
        // The setters are followed by an explicit layout pass, so the screen rectangle read next
        // reflects them.
        canvas->GetComponent<Canvas>()->UpdateLayout();
        ExpectRect(rt->screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
    }
}

TEST_F(RectLayoutTest, OffsetsAndEdgeInsetsRoundTrip) {
    auto* rt = GameObject::Create<RectTransform>("panel", canvas->transform())->transformAs<RectTransform>();
    // An off-centre pivot, so that a mistake in converting between offsets and position cannot
    // cancel out by symmetry.
    rt->SetPivot({0.3f, 0.8f});
    // The order is left, bottom, right, top. The upper offsets come back negative because they are
    // measured from the anchor's upper corner, and an inset points inwards.
    rt->Stretch(10, 20, 30, 40);
    EXPECT_NEAR(glm::distance(rt->offsetMin(), vec2(10, 20)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(rt->offsetMax(), vec2(-30, -40)), 0, 1e-4f);
    // Setting one edge must leave the others alone: the bottom stays at 20 and the right at 30.
    rt->SetTop(100);
    rt->SetLeft(0);
    EXPECT_NEAR(rt->offsetMax().y, -100, 1e-4f);
    EXPECT_NEAR(rt->offsetMin().x, 0, 1e-4f);
    canvas->GetComponent<Canvas>()->UpdateLayout();
    // The width is 1280 - 0 - 30 = 1250 and the height 1024 - 20 - 100 = 904.
    ExpectRect(rt->screenRect(), 0, 20, 1250, 904, "after insets");
}

TEST_F(RectLayoutTest, ChildrenFollowTheCanvasScaleAndTheirParentsScaleAboutThePivot) {
    struct Case {
        int w, h;
        float scale;
    };
    for (auto c : {Case{1280, 720, 720.0f / 1024}, Case{2560, 2048, 2.0f}, Case{720, 1280, 720.0f / 1280}}) {
        // Set before the elements are built, so they are laid out with this screen's scale.
        Screen::SetResolution(c.w, c.h);
        GameObject* parent =
            Build(UiNode("parent").Anchor({0, 0}).Pivot({0, 0}).Pos(100, 100).Size(400, 200).Child(
                UiNode("child").Anchor({1, 1}).Pivot({1, 1}).Pos(0, 0).Size(50, 50)));
        auto* child = parent->transform()->Find("child")->gameObject()->transformAs<RectTransform>();
        // In canvas units the parent's upper right corner is (500, 300), and the child's pivot
        // sits on it, so a 50 x 50 child starts at (450, 250).
        ExpectRect(child->screenRect(), 450 * c.scale, 250 * c.scale, 50 * c.scale, 50 * c.scale,
                   std::to_string(c.w) + "x" + std::to_string(c.h));
        // A press effect scales the parent about its own pivot (its lower-left corner here).
        parent->transform()->SetLocalScale(vec3(2));
        canvas->GetComponent<Canvas>()->UpdateLayout();
        // The child's corner lies (350, 150) from the parent's pivot; doubling that distance and
        // the size gives (800, 400) and 100 x 100 before the canvas scale.
        ExpectRect(child->screenRect(), (100 + 2 * 350) * c.scale, (100 + 2 * 150) * c.scale, 100 * c.scale,
                   100 * c.scale, "scaled parent");
        vec2 local = child->ScreenToLocal(child->screenRect().center());
        // Local coordinates count from the child's own pivot, its upper right corner, in unscaled
        // units. The centre is therefore half of 50 back on both axes, whatever the canvas and
        // parent scales.
        EXPECT_NEAR(local.x, -25, 0.01f);
        EXPECT_NEAR(local.y, -25, 0.01f);
        // Removed at once, so the next resolution starts without this parent and its doubled
        // scale.
        Object::DestroyImmediate(parent);
    }
}

// A steering wheel's picture turns about its pivot, counter-clockwise for a positive z angle, and
// takes its children along: what is drawn, what is hit and what automation reports turn with it.
TEST_F(RectLayoutTest, TurnedElementsDrawAndHitTurnedAboutTheirPivotWithTheirChildren) {
    // A 400 x 100 bar centred at (640, 512) with a 20 x 20 marker at its right end.
    GameObject* bar = Build(UiNode("bar").Size(400, 100).Panel(vec4(1)).Child(
        UiNode("tip").Anchor({1, 0.5f}).Pivot({1, 0.5f}).Size(20, 20).Panel(vec4(1, 0, 0, 1))));
    auto* tip = bar->transform()->Find("tip")->gameObject();
    // A quarter turn takes an offset (dx, dy) from the pivot to (-dy, dx). The tip's offsets of
    // 180 to 200 across and -10 to 10 up become 630 to 650 across and 692 to 712 up.
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    Canvas& c = *canvas->GetComponent<Canvas>();
    const UiMesh& mesh = c.BuildMesh();

    // Upright the tip sat at the right end; turned a quarter counter-clockwise it sits on top.
    ASSERT_EQ(mesh.quadCount(), 2u);
    vec2 lo(1e9f), hi(-1e9f);
    // Vertices 4 to 7 are the second quad, the child drawn after its parent. The corners turn with
    // the element, so the bounds are taken over all four and not from two fixed ones.
    for (std::size_t i = 4; i < 8; ++i) {
        lo = glm::min(lo, mesh.vertices()[i].position);
        hi = glm::max(hi, mesh.vertices()[i].position);
    }
    ExpectRect(UiRect::MinMax(lo, hi), 630, 692, 20, 20, "tip as drawn");
    ExpectRect(tip->transformAs<RectTransform>()->turnedScreenBounds(), 630, 692, 20, 20, "tip as reported");
    ExpectRect(bar->transformAs<RectTransform>()->turnedScreenBounds(), 590, 312, 100, 400,
               "bar as reported");

    struct Case {
        vec2 at;
        const char* expected;  // the front-most graphic hit, or null
    };
    // The turned bar covers 590 to 690 across and 312 to 712 up. The third point hits only because
    // of the turn; the last two lie where the upright bar and tip were and must now miss.
    const Case cases[] = {{{640, 702}, "tip"},
                          {{640, 600}, "bar"},
                          {{640, 330}, "bar"},
                          {{800, 512}, nullptr},
                          {{830, 512}, nullptr}};
    for (const auto& k : cases) {
        Graphic* g = EventSystem::Raycast(k.at);
        EXPECT_EQ(g ? g->gameObject()->GetName() : "none", k.expected ? k.expected : "none")
            << k.at.x << "," << k.at.y;
    }
    // Local coordinates follow the turn: the drawn top of the bar is its local right end.
    vec2 local = bar->transformAs<RectTransform>()->ScreenToLocal({640, 702});
    // The point is 190 above the pivot on the screen; undoing the turn makes that 190 along the
    // bar's own x axis.
    EXPECT_NEAR(local.x, 190, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
    EXPECT_NEAR(glm::distance(bar->transformAs<RectTransform>()->LocalToScreen(local), vec2(640, 702)), 0,
                0.01f);
}

TEST_F(RectLayoutTest, AVerticalListWithAFitterGrowsWithItsItemsAndStacksThemFromTheTop) {
    std::vector<UiNode> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(UiNode("item" + std::to_string(i)).Preferred(-1, 100 + i * 10).Panel(vec4(1)));
    // The spacing is 10 and the padding 20. The viewport is 400 high, less than the content needs,
    // so the content has to grow beyond it.
    GameObject* list =
        Build(ui::ScrollList("list", std::move(items), 10, 20).Anchor({0, 0}).Pivot({0, 0}).Size(600, 400));
    auto* content = list->transform()->Find("Viewport/Content")->gameObject()->transformAs<RectTransform>();
    // 20 + (100 + 110 + 120 + 130 + 140) + 4 * 10 + 20
    EXPECT_NEAR(content->size().y, 680, 0.01f);
    // Follows the upper edge of the free space down from the top of the viewport. Item 0 starts 20
    // lower and covers 280 to 380; item 1 starts 10 below that and covers 160 to 270.
    float top = 400;
    for (int i = 0; i < 5; ++i) {
        auto* item = content->Find("item" + std::to_string(i))->gameObject()->transformAs<RectTransform>();
        float h = 100.0f + i * 10;
        float expectedTop = top - (i == 0 ? 20 : 10);
        // The width is 600 less 20 at each side. The last two items reach below 0: the rectangles
        // reported are not clipped to the viewport.
        ExpectRect(item->screenRect(), 20, expectedTop - h, 560, h, "item " + std::to_string(i));
        top = expectedTop - h;
    }
}

TEST_F(RectLayoutTest, AHorizontalRowSharesLeftoverWidthAmongFlexibleChildren) {
    // The first child asks for a fixed width of 200; the other two state only how they share what
    // is left.
    GameObject* row = Build(UiNode("row")
                                .Anchor({0, 0})
                                .Pivot({0, 0})
                                .Size(1000, 100)
                                .Horizontal(10, 0, true)
                                .Child(UiNode("fixed").Preferred(200, -1))
                                .Child(UiNode("a").With([](GameObject& go) {
                                    go.AddComponent<LayoutElement>()->flexibleWidth = 1;
                                }))
                                .Child(UiNode("b").With([](GameObject& go) {
                                    go.AddComponent<LayoutElement>()->flexibleWidth = 3;
                                })));
    auto rect = [&](const char* n) {
        return row->transform()->Find(n)->gameObject()->transformAs<RectTransform>()->screenRect();
    };
    ExpectRect(rect("fixed"), 0, 0, 200, 100, "fixed");
    // 1000 - 200 - 2 * 10 = 780 left, shared 1:3.
    ExpectRect(rect("a"), 210, 0, 195, 100, "a");
    // One quarter of 780 is 195 and three quarters are 585. The last child starts at 210 + 195 +
    // 10 = 415 and ends exactly at 1000.
    ExpectRect(rect("b"), 415, 0, 585, 100, "b");
}

TEST(ImageGeometryTest, NineSlicingKeepsCornersAndStretchesTheMiddle) {
    UiSpriteFrame f;
    // Only the address matters: it stands as the texture's identity, and nothing is drawn from it.
    static int texture;
    f.texture = {&texture, UiTextureRef::Kind::Texture};
    f.uv = {0, 0, 1, 1};
    f.sizePixels = {64, 64};
    f.border = {16, 16, 16, 16};
    UiMesh mesh;
    // The first flag keeps the aspect ratio, the second fills the centre. A border of 16 on a 64
    // pixel sprite is a quarter of its texture, hence the 0.25 below.
    Image::BuildQuads(mesh, {0, 0, 300, 100}, f, Image::Type::Sliced, false, true, 1.0f, vec4(1), nullptr);
    ASSERT_EQ(mesh.quadCount(), 9u);
    const auto& v = mesh.vertices();
    // Quad 0 is the bottom-left corner: 16 x 16 pixels showing the sprite's corner texels.
    EXPECT_EQ(v[0].position, vec2(0, 0));
    EXPECT_EQ(v[2].position, vec2(16, 16));
    EXPECT_EQ(v[2].uv, vec2(0.25f, 0.25f));
    // Quad 4 is the middle, stretched over everything inside the borders.
    EXPECT_EQ(v[16].position, vec2(16, 16));
    // The middle ends one border short of the far corner: 300 - 16 = 284 and 100 - 16 = 84.
    EXPECT_EQ(v[18].position, vec2(284, 84));
    EXPECT_EQ(mesh.batches().size(), 1u);

    // A rectangle narrower than both borders shrinks them together instead of folding over.
    mesh.Clear();
    // Two borders of 16 do not fit into 20, so they shrink to 10 each. That leaves two columns in
    // three rows, six quads.
    Image::BuildQuads(mesh, {0, 0, 20, 100}, f, Image::Type::Sliced, false, false, 1.0f, vec4(1), nullptr);
    EXPECT_EQ(mesh.quadCount(), 6u);  // no centre, and the zero-width middle column is dropped
    for (const auto& vert : mesh.vertices()) EXPECT_LE(vert.position.x, 20.0f);

    // Keeping the aspect ratio centres a square sprite in a wide rectangle.
    mesh.Clear();
    Image::BuildQuads(mesh, {0, 0, 300, 100}, f, Image::Type::Simple, true, true, 1.0f, vec4(1), nullptr);
    // The square can be at most 100 high, so it is 100 wide and the 200 left over is split between
    // the two sides.
    EXPECT_EQ(mesh.vertices()[0].position, vec2(100, 0));
    EXPECT_EQ(mesh.vertices()[2].position, vec2(200, 100));
}

TEST(UiMeshTest, ClippingCutsQuadsAndTheirTextureAndBatchesFollowTextureChanges) {
    UiMesh mesh;
    static int a, b;
    UiRect clip{0, 0, 50, 50};
    // The quad runs from 25 to 75 both ways and is cut at 50. Half of it is left, so its texture
    // coordinates must end at 0.5, or the picture would be squeezed instead of cut.
    mesh.AddQuad({25, 25, 50, 50}, {0, 0, 1, 1}, vec4(1), {&a}, &clip);
    ASSERT_EQ(mesh.quadCount(), 1u);
    EXPECT_EQ(mesh.vertices()[2].position, vec2(50, 50));
    EXPECT_EQ(mesh.vertices()[2].uv, vec2(0.5f, 0.5f));
    mesh.AddQuad({100, 100, 10, 10}, {0, 0, 1, 1}, vec4(1), {&a}, &clip);  // wholly outside
    EXPECT_EQ(mesh.quadCount(), 1u);
    mesh.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, vec4(1), {&a});
    mesh.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, vec4(1), {&b, UiTextureRef::Kind::Texture});
    mesh.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, vec4(1), {&a});
    // The two quads of a in a row share a batch; the last one comes after b and needs its own,
    // since joining the first would change the drawing order.
    ASSERT_EQ(mesh.batches().size(), 3u);
    EXPECT_EQ(mesh.batches()[0].indexCount, 12u);
    // Each quad takes 6 indices: 12 for the first batch and 6 for the second put the third at 18.
    EXPECT_EQ(mesh.batches()[2].firstIndex, 18u);
    mesh.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, vec4(1, 1, 1, 0), {&a});  // invisible: nothing drawn
    EXPECT_EQ(mesh.quadCount(), 4u);
}

}  // namespace
