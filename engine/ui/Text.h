#pragma once
// A UTF-8 label: Chinese and Latin in one string from the default CJK font, sized in canvas units,
// aligned in its rectangle, wrapped or running over, cut at the bottom or running over. The layout is
// cached and redone only when the text, the size or the box changes; glyphs are rasterized once per
// pixel size into the shared atlas.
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

    void Populate(UiMesh& mesh) override;
    float preferredSize(int axis) const override;
    // The lines as laid out for the last drawing (or for a fresh layout at the current size).
    const TextLayout::Result& layout();
    // The pixel size glyphs are drawn at: font size times the canvas scale.
    int pixelSize() const;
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
        bool operator==(const Key&) const = default;
    };
    const TextLayout::Result& LayoutFor(const Key& key) const;
    Key CurrentKey(vec2 boxPixels, bool wrap, bool truncate) const;

    std::string content;
    mutable std::u32string codepoints;
    mutable Key cachedKey;
    mutable TextLayout::Result cached;
    mutable bool haveCache = false;
};

}  // namespace eng
