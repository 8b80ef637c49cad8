#pragma once
// Breaks a text into lines and places its characters in a box. Latin text breaks at spaces, Chinese
// between any two characters except before closing and after opening punctuation; a word longer than
// the line is cut where it overflows. Pure arithmetic over an advance function, so it is tested
// without a font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class TextLayout {
public:
    using AdvanceFn = std::function<float(char32_t)>;

    struct Settings {
        vec2 box{0};  // width and height available
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;       // false: lines run past the box's width
        bool truncate = false;  // true: lines below the box's bottom are left out (the first stays)
        float lineSpacing = 1;
        float ascender = 0;  // of the font at this size, from the baseline up
        float lineHeight = 0;
    };
    struct Line {
        std::size_t begin = 0, end = 0;  // code point indices; end excludes the break itself
        float width = 0;                 // without trailing spaces
        bool cut = false;                // ends inside a word that was too long for the line
    };
    struct Placed {
        std::size_t index = 0;
        char32_t codepoint = 0;
        vec2 pen{0};  // pen position on the baseline, box coordinates (origin bottom left)
    };
    struct Result {
        std::vector<Line> lines;
        std::vector<Placed> glyphs;
        vec2 size{0};                  // the extent of the shown lines
        vec2 origin{0};                // its bottom-left corner, box coordinates
        std::size_t droppedLines = 0;  // left out below the box when truncating
        // Every line shown whole, no word cut, and the lines inside the box.
        bool fits = true;
    };

    // Invalid UTF-8 bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(std::u32string_view text);

    static std::vector<Line> BreakLines(const std::u32string& text, const AdvanceFn& advance, float maxWidth,
                                        bool wrap);
    static Result Layout(const std::u32string& text, const AdvanceFn& advance, const Settings& settings);

    static bool IsCjk(char32_t c);
};

}  // namespace eng
