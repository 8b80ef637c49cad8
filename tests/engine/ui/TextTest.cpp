#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;

namespace {

// Every character is 10 wide except spaces (5), so line widths are easy to read.
float Advance(char32_t c) {
    return c == U' ' ? 5.0f : 10.0f;
}

std::vector<std::string> Lines(const std::string& text, float width, bool wrap = true) {
    auto cps = TextLayout::DecodeUtf8(text);
    std::vector<std::string> out;
    for (auto& l : TextLayout::BreakLines(cps, Advance, width, wrap))
        out.push_back(TextLayout::EncodeUtf8(std::u32string_view(cps).substr(l.begin, l.end - l.begin)));
    return out;
}

using V = std::vector<std::string>;

TEST(TextLayoutTest, BreaksLatinAtSpacesAndChineseBetweenCharacters) {
    struct Case {
        const char* text;
        float width;
        V expected;
    };
    const Case cases[] = {
        {"hello world", 100, {"hello", "world"}},
        {"hello world", 200, {"hello world"}},
        {"选择一个工作", 30, {"选择一", "个工作"}},
        // Closing punctuation never starts a line: the character before it moves down too.
        {"你好，世界", 20, {"你", "好，", "世界"}},
        // Opening punctuation never ends one.
        {"价格（元）", 30, {"价格", "（元）"}},
        // Latin inside Chinese breaks at the script change, not inside the word.
        {"修理Engine部件", 70, {"修理", "Engine部", "件"}},
        // A word longer than the line is cut where it overflows.
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"line one\nline two", 1000, {"line one", "line two"}},
        {"", 100, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.expected) << c.text;
    EXPECT_EQ(Lines("no wrapping here at all", 20, false), V{"no wrapping here at all"});
}

TEST(TextLayoutTest, AlignsLinesAndDropsLinesBelowTheBoxWhenTruncating) {
    TextLayout::Settings s;
    s.box = {100, 50};
    s.ascender = 8;
    s.lineHeight = 10;
    s.alignment = TextAnchor::MiddleCenter;
    auto cps = TextLayout::DecodeUtf8("ab cdef");
    auto r = TextLayout::Layout(cps, Advance, s);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.glyphs.front().pen, vec2(std::round((100 - 65) / 2.0f), std::round(30 - 8)));
    EXPECT_EQ(r.size, vec2(65, 10));

    s.box = {20, 25};
    s.alignment = TextAnchor::UpperLeft;
    s.truncate = true;
    r = TextLayout::Layout(TextLayout::DecodeUtf8("一二三四五六"), Advance, s);
    EXPECT_EQ(r.lines.size(), 2u);  // three lines of two; only two fit in 25
    s.box = {20, 4};                // smaller than a line: the first still shows rather than nothing
    r = TextLayout::Layout(TextLayout::DecodeUtf8("一二三四五六"), Advance, s);
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST(TextLayoutTest, SaysWhetherTheTextFitsItsBoxAndWhereItsLinesAre) {
    struct Case {
        const char* what;
        const char* text;
        vec2 box;
        bool truncate;
        bool fits;
        std::size_t dropped;
        bool cut;
    };
    // Lines are 10 high; characters 10 wide, spaces 5.
    const Case cases[] = {
        {"one line with room", "ab cd", {100, 20}, true, true, 0, false},
        {"wrapped at the space, both lines shown", "abcd efgh", {50, 20}, true, true, 0, false},
        {"the second line left out", "abcd efgh", {50, 15}, true, false, 1, false},
        {"the second line below the box", "abcd efgh", {50, 15}, false, false, 0, false},
        {"a word longer than the line is cut", "abcdefgh", {50, 40}, true, false, 0, true},
        {"Chinese breaks anywhere: no cut", "一二三四五六七八", {50, 40}, true, true, 0, false},
        {"exactly as wide as the box", "abcde", {50, 10}, true, true, 0, false},
    };
    for (const auto& c : cases) {
        TextLayout::Settings s;
        s.box = c.box;
        s.truncate = c.truncate;
        s.ascender = 8;
        s.lineHeight = 10;
        auto r = TextLayout::Layout(TextLayout::DecodeUtf8(c.text), Advance, s);
        EXPECT_EQ(r.fits, c.fits) << c.what;
        EXPECT_EQ(r.droppedLines, c.dropped) << c.what;
        bool cut = false;
        for (const auto& line : r.lines) cut = cut || line.cut;
        EXPECT_EQ(cut, c.cut) << c.what;
    }
    // The lines' extent sits where the alignment puts it: centred in both directions here.
    TextLayout::Settings s;
    s.box = {100, 50};
    s.ascender = 8;
    s.lineHeight = 10;
    s.alignment = TextAnchor::MiddleCenter;
    auto r = TextLayout::Layout(TextLayout::DecodeUtf8("abcd"), Advance, s);
    EXPECT_EQ(r.origin, vec2(30, 20));
    EXPECT_EQ(r.size, vec2(40, 10));
}

TEST(TextLayoutTest, DecodingReplacesInvalidUtf8InsteadOfReadingPastIt) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a中b", U"a中b"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut in the middle of a character
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"x\xFFy", U"x\uFFFDy"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.bytes), c.expected);
    EXPECT_EQ(TextLayout::EncodeUtf8(U"修车铺 ok"), "修车铺 ok");
}

TEST(FontTest, FontconfigFindsACjkFaceThatDrawsChineseAndLatin) {
    auto loc = Font::FindCjkFont();
    ASSERT_TRUE(loc) << "no CJK font; scripts/install-deps.sh installs fonts-wqy-microhei";
    auto font = Font::Default();
    ASSERT_TRUE(font);
    for (char32_t c : std::u32string(U"修车铺Aa1")) {
        const auto& g = font->GetGlyph(c, 32);
        EXPECT_TRUE(g.present) << static_cast<unsigned>(c);
        EXPECT_GT(g.region.width, 0);
        EXPECT_GT(g.advance, 0);
    }
    // Chinese characters are full width; Latin letters are narrower.
    EXPECT_GT(font->GetGlyph(U'修', 32).advance, font->GetGlyph(U'i', 32).advance * 1.5f);
    auto m = font->GetMetrics(32);
    EXPECT_GT(m.ascender, 0);
    EXPECT_LT(m.descender, 0);
    EXPECT_GE(m.lineHeight, m.ascender - m.descender - 1);
}

TEST(GlyphAtlasTest, GrowsWithoutMovingGlyphsAndReportsOnlyNewAreas) {
    GlyphAtlas atlas(64, 256);
    std::vector<std::uint8_t> bitmap(20 * 20, 200);
    auto first = atlas.Allocate(20, 20);
    ASSERT_TRUE(first);
    atlas.Write(*first, bitmap.data(), 20);
    atlas.TakeDirty();
    std::uint64_t version = atlas.version();
    EXPECT_FALSE(atlas.TakeDirty());  // nothing new, nothing to upload
    // Fill beyond the first size: the atlas doubles and the first glyph stays put.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(atlas.Allocate(20, 20));
    EXPECT_GT(atlas.width(), 64);
    EXPECT_GT(atlas.version(), version);
    EXPECT_EQ(atlas.At(first->x + 5, first->y + 5), 200);
    EXPECT_FALSE(atlas.Allocate(300, 10));  // larger than the largest atlas
}

// Linear filtering at a glyph's edge reads the texel beside it: that texel must be inside the atlas
// (the texture clamps, so past the atlas's edge it would be the glyph's own edge again) and empty.
TEST(GlyphAtlasTest, EveryGlyphHasAnEmptyTexelOnEachSide) {
    GlyphAtlas atlas(64, 512);
    std::vector<GlyphAtlas::Region> regions;
    const int sizes[][2] = {{20, 20}, {7, 12}, {30, 9}, {1, 1}, {12, 26}, {18, 18}, {5, 30}};
    for (int i = 0; i < 60; ++i) {  // enough to start several shelves and grow twice
        const auto& [w, h] = sizes[i % std::size(sizes)];
        auto r = atlas.Allocate(w, h);
        ASSERT_TRUE(r);
        std::vector<std::uint8_t> ink(static_cast<std::size_t>(w) * h, 255);
        atlas.Write(*r, ink.data(), w);
        regions.push_back(*r);
    }
    EXPECT_GT(atlas.width(), 64);
    for (const auto& r : regions) {
        ASSERT_GE(r.x, 1);
        ASSERT_GE(r.y, 1);
        ASSERT_LE(r.x + r.width, atlas.width() - 1);
        ASSERT_LE(r.y + r.height, atlas.height() - 1);
        for (int y = r.y; y < r.y + r.height; ++y) {
            EXPECT_EQ(atlas.At(r.x - 1, y), 0) << r.x << "," << r.y;
            EXPECT_EQ(atlas.At(r.x + r.width, y), 0) << r.x << "," << r.y;
        }
        for (int x = r.x; x < r.x + r.width; ++x) {
            EXPECT_EQ(atlas.At(x, r.y - 1), 0) << r.x << "," << r.y;
            EXPECT_EQ(atlas.At(x, r.y + r.height), 0) << r.x << "," << r.y;
        }
    }
}

class TextComponentTest : public test::UiTestScene {};

TEST_F(TextComponentTest, ReportsItsSizeAndStopsRasterizingOnceItsGlyphsAreCached) {
    Text* label = nullptr;
    Build(UiNode("label")
              .Anchor({0, 0})
              .Pivot({0, 0})
              .Size(200, 300)
              .Label("修理 repair 修理 repair", 24)
              .Ref(label));
    ASSERT_NE(label, nullptr);
    // Preferred width is the unbroken line; preferred height grows as the box wraps it.
    float oneLine = label->preferredSize(0);
    EXPECT_GT(oneLine, 200);
    float wrapped = label->preferredSize(1);
    EXPECT_GE(wrapped, 2 * 24.0f);
    UiMesh mesh;
    label->Populate(mesh);
    std::size_t quads = mesh.quadCount();
    EXPECT_EQ(quads, 16u);  // every character but the three spaces
    std::uint64_t atlasVersion = GlyphAtlas::Shared().version();
    for (int i = 0; i < 3; ++i) {
        mesh.Clear();
        canvas->GetComponent<Canvas>()->BuildMesh();
    }
    EXPECT_EQ(GlyphAtlas::Shared().version(), atlasVersion);
    label->SetText("修理 新字");
    canvas->GetComponent<Canvas>()->BuildMesh();
    EXPECT_GT(GlyphAtlas::Shared().version(), atlasVersion);
}

// Best fit: the largest size from the largest down that fits the box, measured with the font itself.
TEST_F(TextComponentTest, BestFitShrinksALongTextUntilItFitsAndNoFurther) {
    Text* label = nullptr;
    Build(UiNode("label").Anchor({0, 0}).Pivot({0, 0}).Size(300, 60).Label("Short", 40).Ref(label));
    ASSERT_NE(label, nullptr);
    label->FitWithin(20);
    EXPECT_TRUE(label->resizeTextForBestFit);
    EXPECT_EQ(label->resizeTextMaxSize, 40);
    EXPECT_EQ(label->resizeTextMinSize, 20);

    // A short text keeps the largest size.
    EXPECT_TRUE(label->fits());
    EXPECT_EQ(label->shownPixelSize(), 40);

    // A longer one shrinks: it fits at a size where one pixel more would not.
    label->SetText("Rear left performance shock absorber");
    ASSERT_TRUE(label->fits());
    const int shown = label->shownPixelSize();
    EXPECT_LT(shown, 40);
    EXPECT_GT(shown, 20);
    label->resizeTextMinSize = shown + 1;  // canvas units are pixels on this 1280 x 1024 screen
    EXPECT_FALSE(label->fits());
    label->resizeTextMinSize = 20;

    // Nothing fits even at the smallest: it stays at the smallest and says that it does not fit.
    label->SetText("Far far too much text for a small label to ever hold in two lines of it");
    EXPECT_FALSE(label->fits());
    EXPECT_EQ(label->shownPixelSize(), 20);
}

// Trying sizes must not draw glyphs at every size tried; and asking for the preferred size must not
// replace the layout that is drawn.
TEST_F(TextComponentTest, BestFitMeasuresWithoutDrawingAndMeasuringLeavesTheDrawnLayout) {
    Text* label = nullptr;
    Build(UiNode("label").Anchor({0, 0}).Pivot({0, 0}).Size(240, 50).Label("", 48).Ref(label));
    label->FitWithin(12);
    label->SetText("Quixotic jumbled wordings");
    const std::size_t glyphsBefore = label->font->cachedGlyphCount();
    ASSERT_TRUE(label->fits());
    EXPECT_EQ(label->font->cachedGlyphCount(), glyphsBefore) << "measuring drew glyphs into the atlas";
    const TextLayout::Result drawnBefore = label->layout();
    EXPECT_GT(label->preferredSize(0), 240);
    EXPECT_EQ(label->layout().size, drawnBefore.size);
    EXPECT_EQ(label->layout().lines.size(), drawnBefore.lines.size());
}

// A plate that follows its text measures the text every frame; the label must still be drawn in its
// own box, whether it was measured before or after it was first laid out.
TEST_F(TextComponentTest, MeasuringTheTextLeavesWhereItIsDrawnAlone) {
    Text* label = nullptr;
    Build(UiNode("label")
              .Anchor({0, 0})
              .Pivot({0, 0})
              .Pos(100, 200)
              .Size(600, 80)
              .Label("先卸载 左前弹簧!", 52, vec4(1), TextAnchor::MiddleCenter)
              .Ref(label));
    ASSERT_NE(label, nullptr);
    UiRect box = label->rectTransform()->screenRect();
    for (int round = 0; round < 2; ++round) {
        label->layout();
        label->preferredSize(0);
        label->preferredSize(1);
        UiMesh mesh;
        label->Populate(mesh);
        ASSERT_EQ(mesh.quadCount(), 8u) << "every character but the space";
        for (const UiVertex& v : mesh.vertices()) {
            EXPECT_GE(v.position.y, box.yMin() - 1) << "round " << round;
            EXPECT_LE(v.position.y, box.yMax() + 1) << "round " << round;
        }
        label->SetText("先卸载 右前弹簧!");
        runtime.Iterate();
    }
}

}  // namespace
