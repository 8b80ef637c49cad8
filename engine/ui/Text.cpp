/*
 * Lays out a string in pixels for its rectangle and emits a textured quad per glyph that has
 * pixels. Drawing, fit checks and caret lookups go through layout(), which gathers the inputs in a
 * Key and reuses the cached result while the key is equal, so SetText and the public fields need
 * no dirty flag. preferredSize builds its own key with an unbounded box and keeps its answers
 * apart. Positions in a layout are pixels from the box's lower left corner, y up.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"

namespace eng {

Text::Text() : font(Font::Default()) {
    raycastTarget = true;
}

void Text::SetText(std::string value) {
    content = std::move(value);
}

namespace {
float CanvasScale(const RectTransform* rt, float fallback) {
    float scale = rt != nullptr ? std::abs(rt->screenScale().y) : fallback;
    return scale > 0 ? scale : fallback;
}
int ToPixels(int size, float scale) {
    // Never 0, which CurrentKey uses to mean no best fit. Size 14 at scale 1.5 gives 21.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}
}  // namespace

int Text::pixelSize() const {
    return ToPixels(resizeTextForBestFit ? resizeTextMaxSize : fontSize,
                    CanvasScale(rectTransform(), drawState().scaleFactor));
}

// Takes fontSize as it is at this moment; a later change to fontSize does not move the range.
void Text::FitWithin(int smallest) {
    resizeTextForBestFit = true;
    resizeTextMaxSize = fontSize;
    resizeTextMinSize = std::min(smallest, fontSize);
}

int Text::shownPixelSize() {
    // Brings cachedDrawnSize up to date before it is read.
    layout();
    return cachedDrawnSize;
}

bool Text::fits() {
    return content.empty() || layout().fits;
}

Text::Key Text::CurrentKey(vec2 boxPixels, bool wrap, bool truncate) const {
    // Kept at or below pixelSize(), so the search in Compute starts with its range in order.
    const int smallest =
        resizeTextForBestFit
            ? std::min(ToPixels(resizeTextMinSize, CanvasScale(rectTransform(), drawState().scaleFactor)),
                       pixelSize())
            : 0;
    return {content,     pixelSize(), boxPixels, static_cast<int>(alignment), wrap, truncate,
            lineSpacing, font.get(),  smallest};
}

// Holds one layout: what the returned reference shows is overwritten by the next call with a
// different key.
const TextLayout::Result& Text::LayoutFor(const Key& key) const {
    if (haveCache && key == cachedKey) return cached;
    cachedKey = key;
    haveCache = true;
    cached = Compute(key, &cachedDrawnSize);
    return cached;
}

// Reads codepoints, so Compute must have decoded the key's text first.
TextLayout::Result Text::ComputeAt(const Key& key, int px) const {
    Font::Metrics m = font->GetMetrics(px);
    TextLayout::Settings s;
    s.box = key.box;
    s.alignment = static_cast<TextAnchor>(key.alignment);
    s.wrap = key.wrap;
    s.truncate = key.truncate;
    s.lineSpacing = key.lineSpacing;
    s.ascender = m.ascender;
    s.lineHeight = m.lineHeight;
    Font* f = font.get();
    return TextLayout::Layout(
        codepoints, [f, px](char32_t c) { return f->Advance(c, px); }, s);
}

// Measuring goes through here as well: the result belongs to the caller, never to the drawing cache,
// or a measured layout (in a box of unbounded height) would be drawn in its place.
TextLayout::Result Text::Compute(const Key& key, int* drawnSize) const {
    codepoints = TextLayout::DecodeUtf8(key.text);
    int unused = 0;
    int& size = drawnSize != nullptr ? *drawnSize : unused;
    size = key.pixelSize;
    if (!font) return {};
    TextLayout::Result r = ComputeAt(key, key.pixelSize);
    if (key.minPixelSize == 0 || r.fits || key.minPixelSize >= key.pixelSize) return r;
    // The largest size that fits, by halving the range between a size that fits and one that does
    // not: a smaller text never needs more room, so the sizes that fit run from the smallest up.
    int tooBig = key.pixelSize, low = key.minPixelSize;
    TextLayout::Result best = ComputeAt(key, low);
    size = low;
    if (!best.fits) return best;
    // Throughout the loop low fits and tooBig does not. Between 10 and 40, with 23 the largest
    // that fits, it tries 25, 17, 21, 23 and 24, then stops at 23.
    while (tooBig - low > 1) {
        const int mid = (tooBig + low) / 2;
        TextLayout::Result tried = ComputeAt(key, mid);
        if (tried.fits) {
            low = mid;
            best = std::move(tried);
        } else {
            tooBig = mid;
        }
    }
    size = low;
    return best;
}

const TextLayout::Result& Text::layout() {
    auto* rt = rectTransform();
    vec2 box = rt != nullptr ? rt->screenRect().size() : vec2(0);
    return LayoutFor(CurrentKey(box, horizontalOverflow == HorizontalWrapMode::Wrap,
                                verticalOverflow == VerticalWrapMode::Truncate));
}

float Text::lineHeightPixels() {
    return font ? font->GetMetrics(pixelSize()).lineHeight * lineSpacing : 0.0f;
}

void Text::Populate(UiMesh& mesh) {
    if (!font || content.empty()) return;
    auto* rt = rectTransform();
    if (rt == nullptr) return;
    UiRect box = rt->screenRect();
    const auto& r = layout();
    vec4 c = drawnColor();
    GlyphAtlas& atlas = font->atlas();
    UiTextureRef tex{&atlas, UiTextureRef::Kind::Atlas};
    // Read after layout(), which sets it; glyphs of another size would not match the pen
    // positions.
    int px = cachedDrawnSize;
    for (const auto& p : r.glyphs) {
        const Font::Glyph& g = font->GetGlyph(p.codepoint, px);
        if (g.region.width == 0) continue;
        // The pen is on the baseline and bearingY reaches up to the glyph's top, so subtracting
        // the height gives the quad's lower edge.
        UiRect q{box.x + p.pen.x + g.bearingX,
                 box.y + p.pen.y + g.bearingY - static_cast<float>(g.region.height),
                 static_cast<float>(g.region.width), static_cast<float>(g.region.height)};
        mesh.AddQuad(q, atlas.UvOf(g.region), c, tex, clipRect());
    }
}

float Text::preferredSize(int axis) const {
    if (!font) return 0;
    auto* rt = rectTransform();
    float scale =
        rt != nullptr && rt->screenScale().y != 0 ? std::abs(rt->screenScale().y) : drawState().scaleFactor;
    if (scale <= 0) scale = 1;
    // Width: the text on unbroken lines. Height: wrapped at the current width. Both at the largest
    // size, which has all the room it wants once a layout gives it this much.
    vec2 box = axis == 0 ? vec2(std::numeric_limits<float>::max(), 0)
                         : vec2(rt != nullptr ? rt->size().x * scale : 0, std::numeric_limits<float>::max());
    Key key = CurrentKey(box, axis == 1 && horizontalOverflow == HorizontalWrapMode::Wrap, false);
    key.minPixelSize = 0;
    Measured& m = measured[axis];
    if (m.valid && m.key == key) return m.value;
    float v = Compute(key).size[axis] / scale;
    if (axis == 1 && content.empty()) v = font->GetMetrics(pixelSize()).lineHeight / scale;
    // Rounded up so that a box of this size is not a fraction too small: 101 pixels at scale 1.5
    // is 67.3, kept as 68.
    m = {key, std::ceil(v), true};
    return m.value;
}

vec2 Text::CaretPosition(std::size_t index) {
    auto* rt = rectTransform();
    UiRect box = rt != nullptr ? rt->screenRect() : UiRect{};
    const auto& r = layout();
    float lh = font ? font->GetMetrics(pixelSize()).lineHeight : 0;
    float asc = font ? font->GetMetrics(pixelSize()).ascender : 0;
    for (const auto& p : r.glyphs)
        if (p.index == index) return {box.x + p.pen.x, box.y + p.pen.y + asc - lh};
    // After the last character of its line (or of the text).
    for (std::size_t li = r.lines.size(); li-- > 0;) {
        const auto& line = r.lines[li];
        if (line.begin <= index || li == 0) {
            float x = 0, baseline = 0;
            bool found = false;
            for (const auto& p : r.glyphs)
                if (p.index >= line.begin && p.index < line.end && p.index < index) {
                    // Later glyphs overwrite earlier ones, so the last one before the caret wins.
                    x = p.pen.x + font->GetGlyph(p.codepoint, cachedDrawnSize).advance;
                    baseline = p.pen.y;
                    found = true;
                }
            // An empty line has no glyph to stand after, so the alignment places the caret.
            if (!found) {
                vec2 frac = AnchorFraction(alignment);
                x = std::round(box.width * frac.x);
                float total = lh * static_cast<float>(std::max<std::size_t>(1, r.lines.size()));
                float top = box.height - (box.height - total) * (1 - frac.y);
                baseline = std::round(top - asc - lh * lineSpacing * static_cast<float>(li));
            }
            return {box.x + x, box.y + baseline + asc - lh};
        }
    }
    // Reached when the layout has no lines, as without a font.
    return box.min();
}

}  // namespace eng
