#pragma once
// A font face read by FreeType; glyphs are rasterized on first use at each pixel size into the shared
// glyph atlas. The default font is a CJK sans-serif font found through fontconfig, so that Chinese and
// Latin text come from one face.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/ui/GlyphAtlas.h"

namespace eng {

class Font {
public:
    struct Location {
        std::string path;
        int faceIndex = 0;
        std::string family;
    };
    struct Glyph {
        GlyphAtlas::Region region;  // empty for blanks
        float bearingX = 0;         // left edge from the pen
        float bearingY = 0;         // top edge above the baseline
        float advance = 0;
        bool present = false;  // the face has this character
    };
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
    };

    ~Font();
    // Null (and an error in the log) when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0,
                                      GlyphAtlas* atlas = &GlyphAtlas::Shared());
    // The first font fontconfig offers for simplified Chinese that really covers Chinese characters.
    static std::optional<Location> FindCjkFont();
    // The CJK font, loaded once; null when the machine has none.
    static std::shared_ptr<Font> Default();

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // The glyph's advance without drawing it into the atlas: for measuring a text at sizes it may
    // never be shown at.
    float Advance(char32_t codepoint, int pixelSize);
    Metrics GetMetrics(int pixelSize);
    GlyphAtlas& atlas() const { return *glyphAtlas; }
    const std::string& familyName() const { return family; }
    std::size_t cachedGlyphCount() const { return glyphs.size(); }

private:
    Font() = default;
    void SelectSize(int pixelSize);

    struct Face;
    std::unique_ptr<Face> face;
    GlyphAtlas* glyphAtlas = nullptr;
    std::string family;
    int currentSize = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, float> advances;
    std::unordered_map<int, Metrics> metrics;
};

}  // namespace eng
