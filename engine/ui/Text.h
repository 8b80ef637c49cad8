#pragma once
// A UTF-8 label: Chinese and Latin in one string from the default CJK font, sized in canvas units,
// aligned in its rectangle, wrapped or running over, cut at the bottom or running over. With best fit
// it is drawn at the largest size between a smallest and a largest that fits its box, measured with the
// font's real advances. The layout is cached and redone only when the text, the size or the box
// changes; glyphs are rasterized once per pixel size into the shared atlas.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text();

    const std::string& text() const { return content; }
    void SetText(std::string value);
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    std::shared_ptr<Font> font;
    // Best fit: the size shrinks from resizeTextMaxSize toward resizeTextMinSize (canvas units) until
    // the text fits its box, and stays at the smallest when even that does not; fontSize is not read.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Best fit from the current font size down to `smallest`.
    void FitWithin(int smallest);

    void Populate(UiMesh& mesh) override;
    float preferredSize(int axis) const override;
    // The lines as laid out for the last drawing (or for a fresh layout at the current size).
    const TextLayout::Result& layout();
    // The pixel size glyphs are drawn at: font size times the canvas scale (with best fit, the largest
    // size's; the size drawn is the layout's).
    int pixelSize() const;
    // The pixel size of the layout drawn: below pixelSize() where best fit shrank the text.
    int shownPixelSize();
    // Whether the text as laid out fits its box: every line shown, no word cut, nothing past the edges.
    bool fits();
    // Screen position (bottom-left of the line box) of the caret before code point `index`.
    vec2 CaretPosition(std::size_t index);
    float lineHeightPixels();

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        vec2 box{0};
        int alignment = 0;
        bool wrap = true, truncate = true;
        float lineSpacing = 1;
        const Font* font = nullptr;
        int minPixelSize = 0;  // best fit down to this size; 0 without best fit
        bool operator==(const Key&) const = default;
    };
    const TextLayout::Result& LayoutFor(const Key& key) const;
    // The layout for the key; with best fit, the size it settled on in `drawnSize`.
    TextLayout::Result Compute(const Key& key, int* drawnSize = nullptr) const;
    TextLayout::Result ComputeAt(const Key& key, int pixelSize) const;
    Key CurrentKey(vec2 boxPixels, bool wrap, bool truncate) const;

    std::string content;
    mutable std::u32string codepoints;
    mutable Key cachedKey;
    mutable TextLayout::Result cached;
    mutable int cachedDrawnSize = 0;  // the pixel size of `cached`, which best fit may have lowered
    mutable bool haveCache = false;
    // Layout groups ask for preferred sizes several times a frame; the answers are kept per axis.
    struct Measured {
        Key key;
        float value = 0;
        bool valid = false;
    };
    mutable Measured measured[2];
};

}  // namespace eng
