// The parts of a sprite whose texels are all one opaque colour, a texel of filtering margin included,
// are built as plain colour (the atlas's white at the sprite's colour times the tint); the others
// sample the sprite as before.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {

constexpr int SIZE = 32, BORDER = 8;
const vec4 PAPER{0.97f, 0.95f, 0.91f, 1};

// A 32 x 32 picture of one colour with rounded, soft corners, 9-sliced with 8-pixel borders.
std::shared_ptr<Texture2D> Rounded(vec4 color) {
    auto tex = Texture2D::Create(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            float cx = std::clamp(x + 0.5f, float(BORDER), float(SIZE - BORDER));
            float cy = std::clamp(y + 0.5f, float(BORDER), float(SIZE - BORDER));
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            tex->SetPixel(x, y, {color.r, color.g, color.b, std::clamp(BORDER - d + 0.5f, 0.0f, 1.0f)});
        }
    return tex;
}

struct Built {
    UiMesh mesh;
    bool Plain(std::size_t quad) const {
        return mesh.quads()[quad].texture.kind == UiTextureRef::Kind::Atlas &&
               mesh.vertices()[quad * 4].uv == GlyphAtlas::Shared().WhiteFrame().uv.min();
    }
    std::uint32_t Color(std::size_t quad) const { return mesh.vertices()[quad * 4].color; }
};

Built Build(const std::shared_ptr<Texture2D>& tex, Image::Type type, vec4 tint) {
    auto sprite = Sprite::Create(tex, Rect{0, 0, SIZE, SIZE}, {0.5f, 0.5f}, 100, vec4(BORDER));
    Built b;
    Image::BuildQuads(b.mesh, {0, 0, 300, 200}, UiSpriteFrameOf(*sprite), type, false, true, 1.0f, tint,
                      nullptr);
    return b;
}

TEST(SolidSpritePartsTest, PartsOfOneOpaqueColourAreBuiltAsPlainColour) {
    const vec4 tint{1, 1, 1, 0.5f};
    struct Case {
        const char* name;
        std::shared_ptr<Texture2D> texture;
        Image::Type type;
        bool middlePlain, cornerPlain;
        vec4 middleColor;  // of the plain middle
    };
    auto speck = [](int x, int y) {
        auto t = Rounded(vec4(1));
        t->SetPixel(x, y, vec4(1, 1, 0.99f, 1));
        return t;
    };
    auto mipped = [] {
        auto t = Texture2D::Create(SIZE, SIZE, TextureFormat::RGBA32, true);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) t->SetPixel(x, y, vec4(1));
        return t;
    };
    std::vector<Case> cases = {
        {"a white rounded panel: its middle", Rounded(vec4(1)), Image::Type::Sliced, true, false, tint},
        {"a panel baked in a colour: the middle takes it", Rounded(PAPER), Image::Type::Sliced, true, false,
         PAPER * tint},
        {"one texel of another colour in the filter's margin of the middle",
         speck(BORDER - 1, 12),
         Image::Type::Sliced,
         false,
         false,
         {}},
        {"the same texel further out in the border", speck(BORDER - 2, 12), Image::Type::Sliced, true, false,
         tint},
        {"a picture of one colour, sliced: every part", Texture2D::Solid(SIZE, SIZE, PAPER),
         Image::Type::Sliced, true, true, PAPER * tint},
        {"translucent texels of one colour are sampled",
         Texture2D::Solid(SIZE, SIZE, vec4(1, 1, 1, 0.5f)),
         Image::Type::Sliced,
         false,
         false,
         {}},
        {"a mip chain mixes texels from outside when minified",
         mipped(),
         Image::Type::Sliced,
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = Build(c.texture, c.type, tint);
        ASSERT_EQ(b.mesh.quadCount(), 9u);
        EXPECT_EQ(b.Plain(4), c.middlePlain);
        EXPECT_EQ(b.Plain(0), c.cornerPlain);
        if (c.middlePlain) {
            EXPECT_EQ(b.Color(4), UiMesh::PackColor(c.middleColor));
        }
        // A plain middle still hides what lies under it when its tint is opaque.
        if (c.middlePlain) {
            EXPECT_TRUE(Build(c.texture, c.type, vec4(1)).mesh.quads()[4].opaque);
        }
    }

    // A sprite in the left half of a picture: filtering past its left edge reads the picture's right
    // edge when the picture repeats, its own edge when it is clamped.
    auto halves = Texture2D::Solid(2 * SIZE, SIZE, PAPER);
    for (int y = 0; y < SIZE; ++y) halves->SetPixel(2 * SIZE - 1, y, vec4(0, 0, 0, 1));
    for (auto [wrap, plain] : {std::pair{TextureWrapMode::Repeat, false}, {TextureWrapMode::Clamp, true}}) {
        halves->SetWrapMode(wrap);
        auto left = Sprite::Create(halves, Rect{0, 0, SIZE, SIZE});
        Built b;
        Image::BuildQuads(b.mesh, {0, 0, 300, 200}, UiSpriteFrameOf(*left), Image::Type::Simple, false, true,
                          1.0f, vec4(1), nullptr);
        EXPECT_EQ(b.Plain(0), plain) << (plain ? "clamped" : "repeated");
    }

    // A whole picture of one colour drawn simply is one plain quad; with plain colour off, sampled.
    Built simple = Build(Texture2D::Solid(SIZE, SIZE, PAPER), Image::Type::Simple, vec4(1));
    ASSERT_EQ(simple.mesh.quadCount(), 1u);
    EXPECT_TRUE(simple.Plain(0));
    CanvasRenderer::SetPlainColour(false);
    Built sampled = Build(Rounded(vec4(1)), Image::Type::Sliced, tint);
    CanvasRenderer::SetPlainColour(true);
    EXPECT_FALSE(sampled.Plain(4));
}

}  // namespace
