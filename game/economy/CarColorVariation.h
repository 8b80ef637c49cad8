#pragma once
// One paint job of a car: the colour (or texture) put on every material whose name contains the name
// of materialToChange, and the swatch that stands for the car in the job list.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/economy/Picture.h"

namespace eng {
class Material;
class Texture2D;
}  // namespace eng

namespace Gameplay {

struct CarColorVariation {
    eng::vec4 color{0, 0, 0, 1};
    std::string materialToChange;  // the paint material's name
    std::shared_ptr<eng::Texture2D> textureToChange;
    Picture icon;
};

}  // namespace Gameplay
