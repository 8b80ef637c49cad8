#include "engine/ui/UiSpriteFrame.h"

#if __has_include("engine/render/Sprite.h")
#include "engine/render/Sprite.h"
#define ENG_UI_HAS_SPRITE 1
#endif

namespace eng {

#ifdef ENG_UI_HAS_SPRITE
UiSpriteFrame UiSpriteFrameOf(const Sprite& sprite) {
    UiSpriteFrame f;
    (void)sprite;
    return f;
}
#else
UiSpriteFrame UiSpriteFrameOf(const Sprite&) {
    return {};
}
#endif

}  // namespace eng
