/*
 * Converts between UTF-8 and code points and places text in a box, knowing no more of the font
 * than an advance function and a few metrics. Layout calls BreakLines for index ranges with their
 * widths, drops the lines that do not fit when truncating, then gives each remaining character a
 * pen position. Indices refer to the decoded text, so a caller can map a glyph back to its
 * character. Box coordinates start at the lower left, with y up.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}
// Marks that must not begin a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view set = U"，。、！？：；）」』》〉】〕”’…,.!?:;)]}%·～";
    return set.find(c) != std::u32string_view::npos;
}
// Marks that must not end a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view set = U"（「『《〈【〔“‘([{";
    return set.find(c) != std::u32string_view::npos;
}
}  // namespace

// Text in these ranges may break between characters without a space. Hangul syllables lie outside
// them, so they break at spaces.
bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a stray continuation or invalid byte. A bad
        // sequence yields U+FFFD and moves on by one byte, so the next good character is still
        // found.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. The bytes E4 B8 AD give 4, then 0x138, then
        // 0x4E2D.
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string TextLayout::EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        // Values that UTF-8 may not carry are replaced, so the output is well-formed whatever
        // comes in.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::vector<TextLayout::Line> TextLayout::BreakLines(const std::u32string& text, const AdvanceFn& advance,
                                                     float maxWidth, bool wrap) {
    std::vector<Line> lines;
    // Trailing spaces do not count, so they do not shift centred or right-aligned lines.
    auto widthOf = [&](std::size_t b, std::size_t e) {
        while (e > b && IsSpace(text[e - 1])) --e;
        float w = 0;
        for (std::size_t i = b; i < e; ++i) w += advance(text[i]);
        return w;
    };
    // A break is allowed before index i when...
    auto canBreakBefore = [&](std::size_t i) {
        if (i == 0 || i >= text.size()) return false;
        char32_t prev = text[i - 1], cur = text[i];
        // The punctuation rules come first and overrule both a space and a CJK neighbour.
        if (IsClosing(cur) || IsOpening(prev)) return false;
        if (IsSpace(prev) && !IsSpace(cur)) return true;
        return IsCjk(prev) || IsCjk(cur);
    };
    std::size_t lineStart = 0;
    float width = 0;
    std::size_t lastBreak = 0;  // 0: none in this line yet
    // Runs one past the end to close the last line, so empty text gives one empty line and a final
    // newline adds another.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.push_back({lineStart, i, widthOf(lineStart, i)});
            lineStart = i + 1;
            width = 0;
            lastBreak = 0;
            continue;
        }
        if (i > lineStart && canBreakBefore(i)) lastBreak = i;
        float a = advance(text[i]);
        // Spaces may hang past the edge, and a line takes at least one character, so a box
        // narrower than a glyph still makes progress.
        if (wrap && !IsSpace(text[i]) && i > lineStart && width + a > maxWidth + 1e-3f) {
            // With no break point in the line the word is split, and the flag makes the layout
            // count as not fitting.
            const bool cut = lastBreak <= lineStart;
            std::size_t at = cut ? i : lastBreak;
            std::size_t end = at;
            while (end > lineStart && IsSpace(text[end - 1])) --end;
            lines.push_back({lineStart, end, widthOf(lineStart, end), cut});
            // In a box of 5 with advances of 1, "ab cdef" overflows at e: the first line is ab,
            // the space is dropped, and c and d move down with a width of 2.
            lineStart = at;
            // Spaces at the break belong to neither line.
            while (lineStart < i && IsSpace(text[lineStart])) ++lineStart;
            width = 0;
            for (std::size_t k = lineStart; k < i; ++k) width += advance(text[k]);
            lastBreak = 0;
        }
        width += a;
    }
    return lines;
}

TextLayout::Result TextLayout::Layout(const std::u32string& text, const AdvanceFn& advance,
                                      const Settings& s) {
    Result r;
    r.lines = BreakLines(text, advance, s.box.x, s.wrap);
    float step = s.lineHeight * s.lineSpacing;
    std::size_t shown = r.lines.size();
    if (s.truncate && step > 0) {
        // The first line needs lineHeight and each further one a step. With height 50, line height
        // 20 and spacing 1.5, the step is 30 and two lines fit.
        auto fit = static_cast<std::size_t>(std::floor((s.box.y + 1e-3f - s.lineHeight) / step)) + 1;
        if (s.box.y + 1e-3f < s.lineHeight) fit = 1;
        shown = std::min(shown, std::max<std::size_t>(1, fit));
        r.droppedLines = r.lines.size() - shown;
        r.lines.resize(shown);
    }
    float totalHeight = shown == 0 ? 0 : s.lineHeight + step * static_cast<float>(shown - 1);
    float maxWidth = 0;
    bool cut = false;
    for (auto& l : r.lines) {
        maxWidth = std::max(maxWidth, l.width);
        cut = cut || l.cut;
    }
    r.size = {maxWidth, totalHeight};
    vec2 frac = AnchorFraction(s.alignment);
    // Height 100 with 40 of text, centred: top is 100 - 60 * 0.5 = 70.
    float top = s.box.y - (s.box.y - totalHeight) * (1 - frac.y);
    r.origin = {std::round((s.box.x - maxWidth) * frac.x), top - totalHeight};
    // Half a pixel of slack: sizes come from rounded font metrics.
    constexpr float slack = 0.5f;
    r.fits = r.droppedLines == 0 && !cut && maxWidth <= s.box.x + slack && totalHeight <= s.box.y + slack;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = r.lines[li];
        float x = std::round((s.box.x - line.width) * frac.x);
        float baseline = std::round(top - s.ascender - step * static_cast<float>(li));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            r.glyphs.push_back({i, text[i], {x, baseline}});
            x += advance(text[i]);
        }
    }
    return r;
}

}  // namespace eng
