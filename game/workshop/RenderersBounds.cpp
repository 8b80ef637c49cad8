/*
 * Merges the world boxes of an object's shown renderers into one box measured from the object's
 * position.
 */
#include "game/workshop/RenderersBounds.h"

#include <algorithm>
#include <limits>

#include "engine/render/MeshRenderer.h"

namespace Gameplay {

eng::Bounds RenderersBounds::MaximumBounds(const eng::GameObject& object) {
    constexpr float BIG = std::numeric_limits<float>::max();
    // Starting inverted lets the first box replace both corners. An object at x = 10 with one
    // renderer from 9 to 13 gives -1 and 3, so centre 1 and extent 2.
    eng::vec3 lo(BIG), hi(-BIG);
    eng::vec3 origin = object.transform()->position();
    for (auto* renderer : object.GetComponentsInChildren<eng::MeshRenderer>()) {
        if (!renderer->isShown()) continue;
        eng::Bounds b = renderer->bounds();
        lo = glm::min(lo, b.min() - origin);
        hi = glm::max(hi, b.max() - origin);
    }
    // Built from the corners directly: an empty box keeps its inverted corners, centre (0, 0, 0).
    eng::Bounds box;
    box.center = (lo + hi) * 0.5f;
    box.extents = (hi - lo) * 0.5f;
    return box;
}

eng::vec3 RenderersBounds::MiddlePoint(const eng::GameObject& object) {
    return MaximumBounds(object).center;
}

}  // namespace Gameplay
