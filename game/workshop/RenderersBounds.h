#pragma once
// The box around what an object shows: the world bounds of the shown mesh renderers of the object and
// its descendants, relative to the object's own world position. Frames the area view's pivot and the
// lift platform's height test.
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"

namespace Gameplay {

class RenderersBounds {
public:
    // With no shown renderer the box is inverted and its centre is (0, 0, 0).
    static eng::Bounds MaximumBounds(const eng::GameObject& object);
    static eng::vec3 MiddlePoint(const eng::GameObject& object);
};

}  // namespace Gameplay
