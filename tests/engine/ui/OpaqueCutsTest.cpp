#include "engine/ui/OpaqueCuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/component_wise.hpp>
#include <string>

using namespace eng;

namespace {

// A frame of quads as the canvases build them: one colour each, four corners from the least.
struct Frame {
    std::vector<UiVertex> vertices;
    std::vector<UiQuadInfo> quads;
    std::vector<bool> hidden;

    void Add(float x0, float y0, float x1, float y1, std::uint32_t color, bool opaque,
             std::uint32_t corner = 0, bool opaqueTexels = false) {
        const std::uint32_t first = corner != 0 ? corner : color;
        vertices.push_back({{x0, y0}, {0, 0}, first});
        vertices.push_back({{x1, y0}, {1, 0}, color});
        vertices.push_back({{x1, y1}, {1, 1}, color});
        vertices.push_back({{x0, y1}, {0, 1}, color});
        quads.push_back({UiRect::MinMax({x0, y0}, {x1, y1}), {}, opaque, true, opaque || opaqueTexels});
        hidden.push_back(false);
    }
    std::size_t Visible() const {
        return static_cast<std::size_t>(std::count(hidden.begin(), hidden.end(), false));
    }
};

// What a painter's order leaves at each pixel centre of a W x H screen: the colour of the last
// visible quad over it, translucent quads marked apart so that their count shows too.
std::string Paint(const Frame& f, int w, int h, int* fragments = nullptr) {
    std::vector<std::uint64_t> px(static_cast<std::size_t>(w * h), 0);
    int shaded = 0;
    for (std::size_t q = 0; q < f.quads.size(); ++q) {
        if (f.hidden[q]) continue;
        const vec2 lo = f.vertices[q * 4].position, hi = f.vertices[q * 4 + 2].position;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float cx = x + 0.5f, cy = y + 0.5f;
                if (cx < lo.x || cx >= hi.x || cy < lo.y || cy >= hi.y) continue;
                ++shaded;
                auto& p = px[static_cast<std::size_t>(y * w + x)];
                p = f.quads[q].opaque ? f.vertices[q * 4].color : p * 31 + f.vertices[q * 4].color;
            }
    }
    if (fragments != nullptr) *fragments = shaded;
    std::string s;
    for (auto p : px) s += std::to_string(p) + ",";
    return s;
}

TEST(OpaqueCutsTest, TheSamePictureWithEveryCoveredPixelLeftOut) {
    struct Case {
        const char* what;
        Frame frame;
        std::size_t visibleAfter;
    };
    std::vector<Case> cases;
    {
        Frame f;  // a background with two rows over it, one with a label on it
        f.Add(0, 0, 64, 48, 1, true);
        f.Add(8, 8, 56, 20, 2, true);
        f.Add(10, 10, 30, 18, 3, false);
        f.Add(8, 26, 56, 38.5f, 4, true);
        cases.push_back({"rows over a background", f, 7 + 3});  // the background in seven pieces
    }
    {
        Frame f;  // two halves together cover what neither covers alone
        f.Add(10, 10, 30, 30, 5, false);
        f.Add(0, 0, 20.25f, 40, 6, true);
        f.Add(20.25f, 0, 40, 40, 7, true);
        cases.push_back({"covered by the union of two", f, 2});
    }
    {
        Frame f;  // the cutter lies under the quad: nothing of it is cut
        f.Add(0, 0, 40, 40, 8, true);
        f.Add(0, 0, 64, 48, 9, true);
        f.Add(4, 4, 12, 12, 10, false);
        cases.push_back({"earlier quads do not cut later ones", f, 2});
    }
    {
        Frame f;  // colours that differ at a corner are interpolated: the quad stays whole
        f.Add(0, 0, 64, 48, 11, true, 12);
        f.Add(8, 8, 56, 40, 13, true);
        cases.push_back({"a shaded quad is left whole", f, 2});
    }
    for (Case& c : cases) {
        int before = 0, after = 0;
        std::string expected = Paint(c.frame, 64, 48, &before);
        float saved = opaque_cuts::CutCovered(c.frame.vertices, c.frame.quads, c.frame.hidden, 16);
        EXPECT_EQ(Paint(c.frame, 64, 48, &after), expected) << c.what;
        EXPECT_EQ(c.frame.Visible(), c.visibleAfter) << c.what;
        EXPECT_EQ(c.frame.vertices.size(), c.frame.quads.size() * 4) << c.what;
        EXPECT_NEAR(before - after, saved, 64.0f) << c.what;
    }
}

TEST(OpaqueCutsTest, PiecesCarryTheTextureCoordinatesOfWhereTheyLie) {
    Frame f;
    f.Add(0, 0, 100, 50, 1, true);
    f.Add(50, 0, 100, 50, 2, true);  // covers the right half
    opaque_cuts::CutCovered(f.vertices, f.quads, f.hidden, 16);
    ASSERT_EQ(f.quads.size(), 2u);
    EXPECT_EQ(f.vertices[1].position, vec2(50, 0));
    EXPECT_FLOAT_EQ(f.vertices[1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(f.vertices[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(f.vertices[2].uv.y, 1.0f);
}

// The picture blended as the framebuffer does, in steps of 8 bits; counts the blended fragments.
std::vector<vec3> Blend(const Frame& f, int w, int h, int* blended) {
    std::vector<vec3> px(static_cast<std::size_t>(w * h), vec3(0));
    *blended = 0;
    for (std::size_t q = 0; q < f.quads.size(); ++q) {
        if (f.hidden[q]) continue;
        const vec2 lo = f.vertices[q * 4].position, hi = f.vertices[q * 4 + 2].position;
        const std::uint32_t c = f.vertices[q * 4].color;
        const vec4 color = vec4(c & 255u, (c >> 8) & 255u, (c >> 16) & 255u, c >> 24) / 255.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float cx = x + 0.5f, cy = y + 0.5f;
                if (cx < lo.x || cx >= hi.x || cy < lo.y || cy >= hi.y) continue;
                vec3& p = px[static_cast<std::size_t>(y * w + x)];
                if (!f.quads[q].opaque) ++*blended;
                p = glm::round(glm::mix(p, vec3(color), f.quads[q].opaque ? 1.0f : color.a) * 255.0f) /
                    255.0f;
            }
    }
    return px;
}

TEST(OpaqueCutsTest, ATranslucentLayerOnOneOpaqueColourPaintsItsBlendWhereNothingLiesBetween) {
    constexpr std::uint32_t GREY = 0xff807060, CREAM = 0xffe8f2f7, INK = 0xc0202020, SHADE = 0x5917120d;
    struct Case {
        const char* what;
        Frame frame;
        bool flattened;
    };
    std::vector<Case> cases;
    {
        Frame f;  // a locked row: a panel, its label and icon, a shade laid over all of them
        f.Add(0, 0, 64, 48, GREY, true);
        f.Add(8, 8, 56, 40, CREAM, true);
        f.Add(12, 12, 30, 20, INK, false);
        f.Add(40, 24, 52, 36, INK, false);
        f.Add(8, 8, 56, 40, SHADE, false, 0, true);
        cases.push_back({"a shade over a row", f, true});
    }
    {
        Frame f;  // the panel under it is shaded from corner to corner: its colour is not one
        f.Add(8, 8, 56, 40, CREAM, true, GREY);
        f.Add(8, 8, 56, 40, SHADE, false, 0, true);
        cases.push_back({"on a shaded panel", f, false});
    }
    {
        Frame f;  // past the panel: only the strip over the background alone is one colour
        f.Add(0, 0, 64, 48, GREY, true);
        f.Add(8, 8, 56, 40, CREAM, true);
        f.Add(4, 8, 56, 40, SHADE, false, 0, true);
        cases.push_back({"wider than the panel", f, true});
    }
    {
        Frame f;  // its texels are not all opaque (a rounded edge): it stays whole
        f.Add(8, 8, 56, 40, CREAM, true);
        f.Add(8, 8, 56, 40, SHADE, false);
        cases.push_back({"texels not opaque", f, false});
    }
    for (Case& c : cases) {
        int blendedBefore = 0, blendedAfter = 0;
        std::vector<vec3> before = Blend(c.frame, 64, 48, &blendedBefore);
        int split =
            opaque_cuts::FlattenOntoOpaque(c.frame.vertices, c.frame.quads, c.frame.hidden, {}, vec2(0));
        opaque_cuts::CutCovered(c.frame.vertices, c.frame.quads, c.frame.hidden, 16);
        std::vector<vec3> after = Blend(c.frame, 64, 48, &blendedAfter);
        EXPECT_EQ(split, c.flattened ? 1 : 0) << c.what;
        float worst = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            worst = std::max(worst, glm::compMax(glm::abs(before[i] - after[i])));
        EXPECT_LE(worst * 255.0f, 1.01f) << c.what;
        if (c.flattened)
            EXPECT_LT(blendedAfter, blendedBefore)
                << c.what << ": the shade blends only where more lies under it";
        else
            EXPECT_EQ(blendedAfter, blendedBefore) << c.what;
    }
}

}  // namespace
