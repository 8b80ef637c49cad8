#include "engine/ui/UiSpriteFrame.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace eng {

UiSpriteFrame UiSpriteFrameOf(const Sprite& sprite) {
    UiSpriteFrame f;
    if (!sprite.texture()) return f;
    f.texture = {sprite.texture().get(), UiTextureRef::Kind::Texture};
    vec4 uv = sprite.uv();
    f.uv = UiRect::MinMax({uv.x, uv.y}, {uv.z, uv.w});
    f.sizePixels = sprite.rect().size();
    f.border = sprite.border();
    f.pixelsPerUnit = sprite.pixelsPerUnit();
    return f;
}

}  // namespace eng
