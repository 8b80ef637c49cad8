// Draws a small screen headless (software GL) and checks what a player would see; the picture is kept
// as ui_render.png in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

constexpr int W = 640, H = 512;

// A white rounded rectangle with a soft edge, 64 x 64, 24-pixel corners: the panels' 9-slice sprite.
std::shared_ptr<Sprite> RoundedPanel() {
    auto tex = Texture2D::Create(64, 64);
    const float r = 24;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float cx = std::clamp(x + 0.5f, r, 64 - r), cy = std::clamp(y + 0.5f, r, 64 - r);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            tex->SetPixel(x, y, vec4(1, 1, 1, std::clamp(r - d, 0.0f, 1.0f)));
        }
    tex->Apply();
    return Sprite::Create(tex, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 100, vec4(r));
}

class UiRenderTest : public ::testing::Test {
protected:
    UiRenderTest() {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.render = true;
        cfg.virtualClock = true;
        cfg.screenWidth = W;
        cfg.screenHeight = H;
        cfg.prefsPath = folder / "prefs.db";
        engine = std::make_unique<Engine>(cfg);
        EXPECT_TRUE(engine->Init());
    }
    ~UiRenderTest() override { engine.reset(); }
    // The frame as the renderer finished it, the UI drawn by its overlay pass.
    std::shared_ptr<Texture2D> Shot() {
        engine->Iterate();
        return engine->renderer().CaptureScreen();
    }

    testsupport::TempDir folder;  // one store per test process: a store takes one game at a time
    std::unique_ptr<Engine> engine;
};

TEST_F(UiRenderTest, ChineseAndLatinTextANineSlicedPanelAndAButtonAreDrawn) {
    ASSERT_TRUE(engine->renderer().hasGL()) << "no offscreen GL (Mesa's libegl-mesa0 and libgl1-mesa-dri)";
    auto panelSprite = RoundedPanel();
    const vec4 teal{0.458f, 0.812f, 0.855f, 1}, tan{0.761f, 0.635f, 0.537f, 1},
        ink{0.134f, 0.134f, 0.134f, 1};
    const vec4 backdrop{0.95f, 0.94f, 0.90f, 1};
    Text* title = nullptr;
    Button* button = nullptr;
    GameObject* canvas = ui::CreateCanvas();
    UiNode("screen")
        .Stretch()
        .Panel(backdrop, nullptr, Image::Type::Simple)
        .Child(UiNode("panel")
                   .Anchor({0.5f, 0.5f})
                   .Size(1000, 700)
                   .Panel(teal, panelSprite)
                   .Child(UiNode("title")
                              .Anchor({0, 1}, {1, 1})
                              .Pivot({0.5f, 1})
                              .Pos(0, -40)
                              .Size(-80, 120)
                              .Label("修车铺 Repair Shop 2026", 64, ink)
                              .Ref(title))
                   .Child(UiNode("body")
                              .Anchor({0, 0.5f}, {1, 0.5f})
                              .Pos(0, 20)
                              .Size(-120, 200)
                              .Label("更换刹车盘，检查发动机和排气系统。Replace the brake disc.", 40, ink))
                   .Child(UiNode("okButton")
                              .Anchor({0.5f, 0})
                              .Pivot({0.5f, 0})
                              .Pos(0, 50)
                              .Size(360, 140)
                              .Panel(tan, panelSprite)
                              .Button()
                              .Ref(button)
                              .Child(UiNode("label").Stretch().Label("好 OK", 56, vec4(1)))))
        .Build(canvas->transform());

    auto shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->SavePNG("ui_render.png"));
    auto px = [&](vec2 p) { return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    auto near = [](vec4 a, vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), vec4(2.5f / 255))); };
    // Scale 0.5: the 1000 x 700 panel is 500 x 350 pixels in the middle.
    EXPECT_TRUE(near(px({70 + 20, 256}), teal)) << "panel body";
    EXPECT_TRUE(near(px({71, 81}), backdrop)) << "the rounded corner shows the backdrop";
    EXPECT_TRUE(near(px({70 + 12, 256}), teal)) << "edges stay straight between the corners";

    // Dark ink inside the title's box, on both its Chinese and its Latin part.
    UiRect box = title->rectTransform()->screenRect();
    int inkLeft = 0, inkRight = 0;
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
            vec4 c = shot->GetPixel(x, y);
            if (c.r < 0.3f && c.g < 0.3f) (x < box.center().x - 60 ? inkLeft : inkRight)++;
        }
    EXPECT_GT(inkLeft, 200) << "修车铺 drawn";
    EXPECT_GT(inkRight, 200) << "Repair Shop drawn";
    // In drawing order, a draw per texture, program and blending where nothing in between overlaps:
    // plain opaque colour (the backdrop and the middles of the panel and the button, whose texels are
    // all white), the rounded edges of both (the sprite, blended), and the glyphs of the panel's texts
    // and of the button's label, which lies on the button's plain middle, inside its edges.
    EXPECT_EQ(CanvasRenderer::lastDrawCalls(), 3);

    // Pressing tints the button darker; a steady screen sends nothing more to the atlas.
    UiRect b = button->gameObject()->transformAs<RectTransform>()->screenRect();
    vec4 before = px({b.xMin() + 20, b.center().y});
    EXPECT_TRUE(near(before, tan));
    std::uint64_t uploads = CanvasRenderer::atlasUploads();
    Input::InjectTouch(0, TouchPhase::Began, b.center());
    for (int i = 0; i < 10; ++i) engine->Iterate();
    shot = Shot();
    vec4 pressed = px({b.xMin() + 20, b.center().y});
    EXPECT_LT(pressed.r, before.r - 0.1f);
    EXPECT_EQ(CanvasRenderer::atlasUploads(), uploads);
}

// A turned picture (the test drive's steering wheel) is drawn turned: along its turned axis the
// picture shows, where its upright corners were the backdrop does.
TEST_F(UiRenderTest, TurnedPicturesAreDrawnTurnedAboutTheirPivot) {
    ASSERT_TRUE(engine->renderer().hasGL());
    const vec4 backdrop{0.95f, 0.94f, 0.90f, 1}, teal{0.458f, 0.812f, 0.855f, 1};
    GameObject* canvas = ui::CreateCanvas();
    GameObject* screen = UiNode("screen")
                             .Stretch()
                             .Panel(backdrop, nullptr, Image::Type::Simple)
                             .Child(UiNode("wheel").Size(800, 160).Panel(teal, RoundedPanel()))
                             .Build(canvas->transform());
    screen->transform()->Find("wheel")->SetLocalEulerAngles({0, 0, 30});
    auto shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->SavePNG("ui_turned.png"));
    auto near = [](vec4 a, vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), vec4(2.5f / 255))); };
    // Scale 0.5: a 400 x 80 bar about the centre (320, 256), turned 30 degrees counter-clockwise.
    const vec2 centre(320, 256), along(std::cos(0.5236f), std::sin(0.5236f));
    for (float d : {-180.0f, -100.0f, 0.0f, 100.0f, 180.0f}) {
        vec2 p = centre + along * d;
        EXPECT_TRUE(near(shot->GetPixel(int(p.x), int(p.y)), teal)) << "along the bar at " << d;
    }
    for (vec2 corner : {vec2(130, 226), vec2(510, 286)})
        EXPECT_TRUE(near(shot->GetPixel(int(corner.x), int(corner.y)), backdrop)) << "upright corner";
}

// Text already on screen stays readable in the frame where new text grows the glyph atlas: the
// atlas's texture coordinates change then, also for the glyphs placed earlier in that frame.
TEST_F(UiRenderTest, TextDrawnBeforeTheAtlasGrowsInTheSameFrameIsStillDrawnRight) {
    ASSERT_TRUE(engine->renderer().hasGL());
    GameObject* canvas = ui::CreateCanvas();
    GameObject* screen =
        UiNode("screen")
            .Stretch()
            .Panel(vec4(1), nullptr, Image::Type::Simple)
            .Child(UiNode("first").Anchor({0, 1}).Pivot({0, 1}).Pos(40, -40).Size(900, 240).Label(
                "修车铺", 160, vec4(0, 0, 0, 1), TextAnchor::UpperLeft))
            .Build(canvas->transform());
    auto before = Shot();
    ASSERT_TRUE(before);
    // Many large characters nobody drew yet, after the first label in drawing order.
    const std::string many =
        "一二三四五六七八九十百千万上下左右前后东西南北春夏秋冬金木水火土日月星云风雨雪山川河海天地人和"
        "红橙黄绿青蓝紫黑白灰";
    GameObject* second = UiNode("second")
                             .Anchor({0, 0})
                             .Pivot({0, 0})
                             .Size(20000, 200)
                             .Label(many, 160, vec4(0, 0, 0, 1), TextAnchor::LowerLeft, false)
                             .Build(screen->transform());
    second->GetComponent<Text>()->verticalOverflow = Text::VerticalWrapMode::Overflow;
    std::uint64_t atlasSize = GlyphAtlas::Shared().sizeVersion();
    auto after = Shot();
    ASSERT_TRUE(after);
    ASSERT_NE(GlyphAtlas::Shared().sizeVersion(), atlasSize) << "the new text must grow the atlas";
    after->SavePNG("ui_atlas_growth.png");
    UiRect box = screen->transform()->Find("first")->gameObject()->transformAs<RectTransform>()->screenRect();
    int differing = 0, inked = 0;
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
            vec4 a = before->GetPixel(x, y), b = after->GetPixel(x, y);
            if (a.r < 0.5f) ++inked;
            if (glm::any(glm::greaterThan(glm::abs(a - b), vec4(3.0f / 255)))) ++differing;
        }
    EXPECT_GT(inked, 2000);
    EXPECT_EQ(differing, 0);
}

}  // namespace

// Translucent pictures of two textures stacked in turns are drawn in the order of the tree, also
// when quads of one texture share a draw call, and also after one of them was hidden and shown
// again. A label under an opaque panel is left out, and the camera behind a screen of opaque UI is
// not drawn; a translucent screen shows the camera again.
TEST_F(UiRenderTest, OverlapsKeepTheirOrderAndWhatIsHiddenIsLeftOut) {
    ASSERT_TRUE(engine->renderer().hasGL());
    const vec4 red{1, 0, 0, 1};
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>()->backgroundColor = red;
    auto halfTexture = Texture2D::Solid(4, 4, vec4(1, 1, 1, 0.5f));
    auto half = Sprite::Create(halfTexture);
    const vec4 backdrop{0.2f, 0.2f, 0.2f, 1}, a{1, 1, 0, 1}, b{0, 1, 0, 0.5f}, c{0, 0, 1, 1};
    GameObject* canvas = ui::CreateCanvas();
    GameObject* screen = nullptr;
    UiNode("screen")
        .Stretch()
        .Panel(backdrop, nullptr, Image::Type::Simple)
        // Sprite, plain colour, sprite: each overlaps the one before it, the first and last do too.
        .Child(UiNode("a").Anchor({0, 0}).Pivot({0, 0}).Pos(100, 100).Size(400, 400).Picture(half, false))
        .Child(UiNode("b").Anchor({0, 0}).Pivot({0, 0}).Pos(300, 300).Size(400, 400).Panel(
            b, nullptr, Image::Type::Simple))
        .Child(UiNode("c").Anchor({0, 0}).Pivot({0, 0}).Pos(200, 200).Size(400, 400).Picture(half, false))
        .Child(UiNode("hiddenLabel")
                   .Anchor({1, 1})
                   .Pivot({1, 1})
                   .Pos(-100, -100)
                   .Size(300, 100)
                   .Label("看不见", 60, vec4(0, 0, 0, 1)))
        .Child(UiNode("cover").Anchor({1, 1}).Pivot({1, 1}).Pos(-80, -80).Size(400, 160).Panel(
            vec4(1), nullptr, Image::Type::Simple))
        .Ref(screen)
        .Build(canvas->transform());
    screen->transform()->Find("a")->gameObject()->GetComponent<Image>()->color = a;
    screen->transform()->Find("c")->gameObject()->GetComponent<Image>()->color = c;
    // Scale 0.5: (x, y) in the layout is (x / 2, y / 2) on screen.
    auto over = [](vec4 under, vec4 top, float alpha) {
        return vec4(glm::mix(vec3(under), vec3(top), alpha), 1);
    };
    const vec4 onlyA = over(backdrop, a, 0.5f), allThree = over(over(onlyA, b, 0.5f), c, 0.5f),
               aThenC = over(onlyA, c, 0.5f), bThenC = over(over(backdrop, b, 0.5f), c, 0.5f);
    auto check = [&](const char* when) {
        auto shot = Shot();
        ASSERT_TRUE(shot);
        shot->SavePNG(std::string("ui_overlaps_") + when + ".png");
        auto near = [](vec4 x, vec4 y) { return glm::all(glm::lessThan(glm::abs(x - y), vec4(3.0f / 255))); };
        auto at = [&](int x, int y) { return shot->GetPixel(x / 2, y / 2); };
        EXPECT_TRUE(near(at(120, 120), onlyA)) << when;
        EXPECT_TRUE(near(at(450, 450), allThree)) << when;
        EXPECT_TRUE(near(at(350, 350), allThree)) << when;
        EXPECT_TRUE(near(at(550, 550), bThenC)) << when;
        EXPECT_TRUE(near(at(250, 250), aThenC)) << when;
        EXPECT_EQ(engine->renderer().lastFrameStats().camerasCovered, 1) << when;
    };
    check("first");
    EXPECT_GE(CanvasRenderer::lastHiddenQuads(), 3) << "the label's three characters";
    auto* middle = screen->transform()->Find("b")->gameObject();
    middle->SetActive(false);
    Shot();
    middle->SetActive(true);
    check("shown-again");

    screen->GetComponent<Image>()->color.a = 0.9f;
    auto shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(engine->renderer().lastFrameStats().camerasCovered, 0);
    EXPECT_GT(shot->GetPixel(5, 5).r, backdrop.r + 0.05f) << "the red camera shows through";
}

// The camera shades nothing under an opaque panel: the overdraw view counts one fragment there (the
// panel's), as it does beside it (the scene's), and the normal picture is unchanged by it.
TEST_F(UiRenderTest, CamerasShadeNothingUnderOpaqueUi) {
    ASSERT_TRUE(engine->renderer().hasGL());
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -5});
    cameraObject->transform()->LookAt({0, 0, 0});
    cameraObject->AddComponent<Camera>();
    auto wall = Mesh::Create("Wall");
    wall->SetVertices({{-20, -20, 0}, {-20, 20, 0}, {20, 20, 0}, {20, -20, 0}});
    wall->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* wallObject = GameObject::Create("Wall");
    wallObject->AddComponent<MeshFilter>(wall);
    auto green = Material::Create("_X/Unlit");
    green->SetColor(vec4(0, 1, 0, 1));
    wallObject->AddComponent<MeshRenderer>(green);
    GameObject* canvas = ui::CreateCanvas();
    const vec4 panel{0.9f, 0.3f, 0.2f, 1};
    UiNode("panel").Size(400, 300).Panel(panel, nullptr, Image::Type::Simple).Build(canvas->transform());
    auto near = [](vec4 a, vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), vec4(2.5f / 255))); };
    auto shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->GetPixel(W / 2, H / 2), panel));
    EXPECT_TRUE(near(shot->GetPixel(20, 20), vec4(0, 1, 0, 1)));
    EXPECT_GT(engine->renderer().lastFrameStats().pixelsCovered, 180 * 130);
    engine->renderer().SetOverdrawView(true);
    shot = Shot();
    engine->renderer().SetOverdrawView(false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(std::lround(shot->GetPixel(W / 2, H / 2).r * 255), 1) << "the panel only";
    EXPECT_EQ(std::lround(shot->GetPixel(20, 20).r * 255), 1) << "the wall only";
}

// A popup's shade over the whole screen is not drawn: its effect is folded into the colours of the
// 3D and the UI under it, and the picture is the one drawn with it within rounding. A sprite of many
// colours under a coloured shade cannot take the tint through its vertex colour: that shade is drawn.
TEST_F(UiRenderTest, AShadeOverTheWholeScreenIsFoldedIntoWhatLiesUnderIt) {
    ASSERT_TRUE(engine->renderer().hasGL());
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -5});
    cameraObject->transform()->LookAt({0, 0, 0});
    cameraObject->AddComponent<Camera>()->backgroundColor = vec4(0.3f, 0.5f, 0.7f, 1);
    // A flat wall over the lower half, lit at its vertices, and a bent panel at the top left, lit per
    // pixel, both brighter than white in places (the framebuffer clamps that); the clear colour
    // between them, a translucent pane in the middle.
    RenderSettings::SetAmbientLight(vec4(0.5f, 0.5f, 0.5f, 1));
    auto* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    sun->color = vec4(1);
    sunObject->transform()->LookAt({0, 0, 1});
    auto quad = [](vec2 lo, vec2 hi, float bend) {
        auto m = Mesh::Create("Quad");
        m->SetVertices({{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
        vec3 left = glm::normalize(vec3(-bend, 0, -1)), right = glm::normalize(vec3(bend, 0, -1));
        m->SetNormals({left, left, right, right});
        m->SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    };
    auto lit = Material::Create("_X/Diffuse");
    lit->SetColor(vec4(0.9f, 0.8f, 0.3f, 1));
    auto* wall = GameObject::Create("Wall");
    wall->AddComponent<MeshFilter>(quad({-9, -9}, {9, 0}, 0));
    wall->AddComponent<MeshRenderer>(lit);
    auto* bent = GameObject::Create("Bent");
    bent->AddComponent<MeshFilter>(quad({-9, 0.5f}, {-1, 9}, 1.5f));
    bent->AddComponent<MeshRenderer>(lit);
    auto glass = Material::Create("_X/Unlit Transparent");
    glass->SetColor(vec4(0.2f, 0.9f, 0.3f, 0.5f));
    auto* pane = GameObject::Create("Pane");
    pane->transform()->SetPosition({0, 0, -1});
    pane->AddComponent<MeshFilter>(quad({-1, -1}, {1, 1}, 0));
    pane->AddComponent<MeshRenderer>(glass);

    auto rounded = RoundedPanel();
    auto tanTexture = Texture2D::Solid(8, 8, vec4(0.76f, 0.64f, 0.54f, 1));
    auto checks = Texture2D::Create(2, 2);
    checks->SetPixel(0, 0, vec4(1, 0, 0, 1));
    checks->SetPixel(1, 0, vec4(0, 1, 0, 1));
    checks->SetPixel(0, 1, vec4(0, 0, 1, 1));
    checks->SetPixel(1, 1, vec4(1, 1, 1, 0.5f));
    checks->Apply();
    const vec4 shade{0.05f, 0.07f, 0.09f, 0.55f}, black{0, 0, 0, 0.6f}, veil{0.05f, 0.07f, 0.09f, 0.75f};
    auto at = [](float x, float y) {
        return UiNode("at").Anchor({0, 0}).Pivot({0, 0}).Pos(x, y).Size(300, 200);
    };
    auto hud = [&] {
        return std::vector<UiNode>{
            at(40, 800).Panel(vec4(0.46f, 0.81f, 0.86f, 1), rounded),
            at(380, 800).Panel(vec4(1, 1, 1, 0.85f),
                               Sprite::Create(tanTexture, Rect{0, 0, 8, 8}, {0.5f, 0.5f}, 100, vec4(2))),
            at(720, 800).Label("返回 Back", 60, vec4(0.13f, 0.13f, 0.13f, 1)),
            at(1000, 760).Panel(vec4(0.9f, 0.3f, 0.2f, 0.5f), nullptr, Image::Type::Simple)};
    };
    auto shadeNode = [](vec4 c) { return UiNode("shade").Stretch().Panel(c, nullptr, Image::Type::Simple); };
    auto popup = [&] { return at(400, 300).Size(500, 300).Panel(vec4(0.97f, 0.95f, 0.91f, 1), rounded); };
    auto picture = [&] { return at(100, 100).Picture(Sprite::Create(checks), false); };
    // The top bar first, then what each case lays over it.
    auto over = [&](std::vector<UiNode> top) {
        std::vector<UiNode> nodes = hud();
        for (auto& n : top) nodes.push_back(std::move(n));
        return nodes;
    };
    struct Case {
        const char* name;
        std::vector<UiNode> nodes;
        int shades, folded;
    };
    std::vector<Case> cases = {
        {"a popup over the 3D and the top bar", over({shadeNode(shade), popup()}), 1, 1},
        {"a popup over a popup",
         over({shadeNode(shade), popup(), shadeNode(veil),
               at(500, 400).Panel(vec4(0.8f, 0.86f, 0.5f, 1), rounded)}),
         2, 2},
        {"a picture of many colours under a coloured shade", over({picture(), shadeNode(shade), popup()}), 1,
         0},
        {"the same picture under a black shade", over({picture(), shadeNode(black), popup()}), 1, 1},
        {"the picture between two shades: the lower one folds",
         over({shadeNode(shade), picture(), shadeNode(veil), popup()}), 2, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = ui::CreateCanvas();
        UiNode("screen").Stretch().Children(c.nodes).Build(canvas->transform());
        CanvasRenderer::SetShadeFolding(false);
        auto drawn = Shot();
        CanvasRenderer::SetShadeFolding(true);
        auto folded = Shot();
        ASSERT_TRUE(drawn && folded);
        EXPECT_EQ(CanvasRenderer::lastFoldedShades(), c.folded);
        EXPECT_EQ(engine->renderer().lastFrameStats().camerasTinted, c.folded > 0 ? 1 : 0);
        if (&c == cases.data()) {
            const RenderStats& st = engine->renderer().lastFrameStats();
            EXPECT_GT(st.trianglesLitAtVertices, 0) << "the wall";
            EXPECT_LT(st.trianglesLitAtVertices, st.triangles) << "the bent panel";
        }
        const auto &a = drawn->rawData(), &b = folded->rawData();
        int largest = 0, differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i % 4 == 3) continue;
            int d = std::abs(int(a[i]) - int(b[i]));
            largest = std::max(largest, d);
            differing += d > 2;
        }
        EXPECT_LE(largest, 2) << differing << " channels differ by more";
        folded->SavePNG(std::string("ui_shade_folded_") + std::to_string(&c - cases.data()) + ".png");
        // The wall's pixels beside the UI are shaded by the wall and by the shades still drawn.
        engine->renderer().SetOverdrawView(true);
        auto counted = Shot();
        engine->renderer().SetOverdrawView(false);
        ASSERT_TRUE(counted);
        EXPECT_EQ(std::lround(counted->GetPixel(W - 20, 20).r * 255), 1 + c.shades - c.folded);
        Object::Destroy(canvas);
        engine->Iterate();
    }
}

// Plain colour is drawn without reading a texture, blended or not, and so are the parts of sprites
// whose texels are one opaque colour (a rounded panel's middle, a picture of one colour). The picture
// is the one drawn through the textures to the bit, and glyphs and translucent plain colour stacked in
// turns keep their order though they are drawn by different programs.
TEST_F(UiRenderTest, PlainColourDrawnWithoutTheTextureLeavesThePictureAsItWas) {
    ASSERT_TRUE(engine->renderer().hasGL());
    const vec4 backdrop{0.95f, 0.94f, 0.90f, 1}, ink{0, 0, 0, 1}, veil{1, 1, 1, 0.6f};
    auto tan = Sprite::Create(Texture2D::Solid(8, 8, vec4(0.76f, 0.64f, 0.54f, 1)), Rect{0, 0, 8, 8},
                              {0.5f, 0.5f}, 100, vec4(2));
    // The backdrop shades from one colour to another, so that the veil over it stays translucent
    // instead of being flattened onto it as one blended colour.
    auto shadedTexture = Texture2D::Create(2, 1);
    shadedTexture->SetPixel(0, 0, backdrop);
    shadedTexture->SetPixel(1, 0, vec4(vec3(backdrop) * 0.9f, 1));
    shadedTexture->Apply();
    auto shaded = Sprite::Create(shadedTexture, Rect{0, 0, 2, 1}, {0.5f, 0.5f}, 100, vec4(0));
    auto at = [](const char* name, float x, float y, float w, float h) {
        return UiNode(name).Anchor({0, 0}).Pivot({0, 0}).Pos(x, y).Size(w, h);
    };
    GameObject* canvas = ui::CreateCanvas();
    GameObject* screen = nullptr;
    UiNode("screen")
        .Stretch()
        .Panel(vec4(1), shaded, Image::Type::Simple)
        .Child(at("panel", 60, 60, 560, 880).Panel(vec4(0.46f, 0.81f, 0.86f, 1), RoundedPanel()))
        .Child(at("tan", 700, 60, 500, 300).Panel(vec4(1, 1, 1, 0.85f), tan))
        // A label, a veil of plain colour over it, a label over the veil, and a translucent rounded
        // panel (plain middle, sampled edges) over the right of the first and the left of the second.
        .Child(at("under", 100, 500, 400, 200).Label("口口", 160, ink))
        .Child(at("veil", 80, 480, 1000, 240).Panel(veil, nullptr, Image::Type::Simple))
        .Child(at("over", 600, 500, 400, 200).Label("口口", 160, ink))
        .Child(at("glass", 300, 420, 500, 360).Panel(vec4(0.2f, 0.3f, 0.9f, 0.5f), RoundedPanel()))
        .Ref(screen)
        .Build(canvas->transform());
    CanvasRenderer::SetPlainColour(false);
    auto sampled = Shot();
    const int sampledCalls = CanvasRenderer::lastDrawCalls();
    CanvasRenderer::SetPlainColour(true);
    auto plain = Shot();
    ASSERT_TRUE(sampled && plain);
    plain->SavePNG("ui_plain_colour.png");
    const auto &a = sampled->rawData(), &b = plain->rawData();
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0);
    EXPECT_NE(CanvasRenderer::lastDrawCalls(), sampledCalls) << "the plain quads must be drawn apart";

    // Beside the glass, the label under the veil shows through it no darker than the veil makes
    // black; the label over it is as dark as its ink.
    auto darkest = [&](const char* name, float from, float to) {
        UiRect box =
            screen->transform()->Find(name)->gameObject()->transformAs<RectTransform>()->screenRect();
        float least = 1;
        for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y)
            for (auto x = static_cast<int>(box.xMin() + box.width * from); x < box.xMin() + box.width * to;
                 ++x)
                least = std::min(least, plain->GetPixel(x, y).r);
        return least;
    };
    EXPECT_GT(darkest("under", 0, 0.4f), veil.a - 2.5f / 255);
    EXPECT_LT(darkest("over", 0.6f, 1), 0.05f);
}
