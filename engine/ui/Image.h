#pragma once
// A picture or a plain coloured panel: a sprite tinted by the colour, drawn stretched over the
// rectangle (simple, optionally keeping the sprite's aspect ratio) or 9-sliced so that its corners
// keep their size and only the edges and middle stretch (rounded panels, buttons).
#include <cstdint>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiSpriteFrame.h"

namespace eng {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced };
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;

    // The sprite to draw; null draws a plain colour.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    const std::shared_ptr<const Sprite>& sprite() const { return spriteRef; }
    // Draw from a frame directly (the glyph atlas's white texel, generated pictures).
    void SetFrame(const UiSpriteFrame& frame) { spriteFrame = frame; }
    const UiSpriteFrame& frame() const { return spriteFrame; }

    void Populate(UiMesh& mesh) override;
    float preferredSize(int axis) const override;

    // The quads of an image, in screen pixels, for a rectangle, a frame and the unit scale (screen
    // pixels per sprite pixel at the sprite's pixels per unit). Exposed for tests.
    static void BuildQuads(UiMesh& mesh, const UiRect& rect, const UiSpriteFrame& frame, Type type,
                           bool preserveAspect, bool fillCenter, float borderScale, vec4 color,
                           const UiRect* clip);

private:
    std::shared_ptr<const Sprite> spriteRef;
    UiSpriteFrame spriteFrame;
    std::uint64_t frameContentVersion = 0;  // of the sprite's pixels, when the frame was taken
};

}  // namespace eng
