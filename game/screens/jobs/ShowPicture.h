#pragma once
// Puts a catalogue picture on an image with its aspect ratio kept (customer photos, car swatches).
#include "engine/ui/Image.h"
#include "game/economy/Picture.h"

inline void ShowPicture(eng::Image* image, const Gameplay::Picture& picture) {
    if (image == nullptr) return;
    image->SetSprite(picture.sprite);
    image->preserveAspect = true;
}
