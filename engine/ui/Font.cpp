/*
 * Loads font faces through FreeType and turns characters into glyphs stored in an atlas, with
 * fontconfig finding a default font that covers Chinese. A face holds one pixel size at a time, so
 * GetMetrics, GetGlyph and Advance call SelectSize before they read from it. Their results are
 * cached by size, or by character and size, and later requests do not touch the face. Advance
 * measures without drawing, so layout can ask for widths without filling the atlas.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
FT_Library Library() {
    // Runs once, on the first call, so a failure is logged once and null is returned from then on.
    // The library is not closed, which lets a font held in a static still release its face at
    // exit.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType could not be initialised");
        return l;
    }();
    return lib;
}
}  // namespace

struct Font::Face {
    FT_Face handle = nullptr;
    ~Face() {
        if (handle != nullptr) FT_Done_Face(handle);
    }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, GlyphAtlas* atlas) {
    FT_Library lib = Library();
    if (lib == nullptr) return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(lib, path.c_str(), faceIndex, &face->handle) != 0) {
        Log::Error("Cannot read font " + path);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->face = std::move(face);
    font->glyphAtlas = atlas;
    // FreeType may give no family name, and a string cannot be built from a null pointer.
    font->family = font->face->handle->family_name != nullptr ? font->face->handle->family_name : "";
    return font;
}

std::optional<Font::Location> Font::FindCjkFont() {
    if (FcInit() == FcFalse) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    // Fontconfig expects both substitutions on a pattern before it is sorted against.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig never fails a match, it substitutes: walk the sorted list for a face that has Chinese.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    std::optional<Location> found;
    for (int i = 0; set != nullptr && i < set->nfont && !found; ++i) {
        FcPattern* f = set->fonts[i];
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(f, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
        // Both Chinese characters and the Latin letter must be there, so that mixed text can come
        // from one face.
        if (FcCharSetHasChar(chars, 0x4E2D) == FcFalse || FcCharSetHasChar(chars, 0x8F66) == FcFalse ||
            FcCharSetHasChar(chars, 'A') == FcFalse)
            continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
        Location loc;
        // The text belongs to the pattern in the set, so it is copied before the set is destroyed.
        loc.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(f, FC_INDEX, 0, &index) == FcResultMatch) loc.faceIndex = index;
        FcChar8* fam = nullptr;
        if (FcPatternGetString(f, FC_FAMILY, 0, &fam) == FcResultMatch)
            loc.family = reinterpret_cast<const char*>(fam);
        found = loc;
    }
    if (set != nullptr) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return found;
}

std::shared_ptr<Font> Font::Default() {
    // The search runs once; a null result is kept as well, and later calls neither search nor log
    // again.
    static std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> f;
        if (auto loc = FindCjkFont()) f = Load(loc->path, loc->faceIndex);
        if (!f)
            Log::Error(
                "No font with Chinese characters found (install fonts-wqy-microhei); texts stay empty");
        return f;
    }();
    return font;
}

void Font::SelectSize(int pixelSize) {
    if (currentSize == pixelSize) return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face->handle, 0, static_cast<FT_UInt>(pixelSize));
    currentSize = pixelSize;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = metrics.find(pixelSize); it != metrics.end()) return it->second;
    SelectSize(pixelSize);
    const FT_Size_Metrics& m = face->handle->size->metrics;
    // FreeType counts these in 1/64 pixel, so 1216 becomes 19. The descender is normally negative,
    // as it lies below the baseline.
    Metrics out{static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
                static_cast<float>(m.height) / 64.0f};
    metrics.emplace(pixelSize, out);
    return out;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The clamped size fits in the low 16 bits, so no two pairs share a key: 'A' (65) at size 20
    // gives 65 * 65536 + 20 = 4259860. Widening before the shift keeps characters above 0xFFFF
    // from losing their high bits.
    std::uint64_t key = static_cast<std::uint64_t>(cp) << 16 | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    Glyph g;
    SelectSize(pixelSize);
    FT_UInt index = FT_Get_Char_Index(face->handle, cp);
    // Index 0 is the font's missing-glyph shape; it is still loaded and drawn, with present left
    // false.
    g.present = index != 0;
    if (FT_Load_Glyph(face->handle, index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->handle->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.bearingX = static_cast<float>(slot->bitmap_left);
        g.bearingY = static_cast<float>(slot->bitmap_top);
        // A space has an empty bitmap: it keeps its advance and takes no atlas room.
        if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            if (auto region = glyphAtlas->Allocate(static_cast<int>(bm.width), static_cast<int>(bm.rows))) {
                glyphAtlas->Write(*region, bm.buffer, bm.pitch);
                g.region = *region;
            } else {
                Log::Warning("The glyph atlas is full; a character is left out");
            }
        }
    }
    // Stored even when loading failed or the atlas was full, so such a character is not tried
    // again at this size and the warning is not repeated for it.
    return glyphs.emplace(key, g).first->second;
}

float Font::Advance(char32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = static_cast<std::uint64_t>(cp) << 16 | static_cast<std::uint64_t>(pixelSize);
    // A glyph already drawn knows its advance; the second cache holds characters that were only
    // measured.
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second.advance;
    if (auto it = advances.find(key); it != advances.end()) return it->second;
    SelectSize(pixelSize);
    float advance = 0;
    // The same hinting as the drawn glyph, so that a measured line is as wide as the drawn one.
    if (FT_Load_Glyph(face->handle, FT_Get_Char_Index(face->handle, cp), FT_LOAD_DEFAULT) == 0)
        advance = static_cast<float>(face->handle->glyph->advance.x) / 64.0f;
    // A character that fails to load is remembered with width 0.
    return advances.emplace(key, advance).first->second;
}

}  // namespace eng
