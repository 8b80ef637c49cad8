#pragma once
// The garage list's pictures, rendered from the garage scenes themselves: each garage is built for a
// moment with a painted car on its lift and photographed from a front corner. Needs GL; without it the
// drawn pictures of GarageGenerator::Picture stay.
#include <memory>
#include <vector>

#include "content/catalogue/CatalogueData.h"
#include "game/economy/CarModel.h"

namespace eng {
class Sprite;
}

namespace content {

class GaragePictureRenderer {
public:
    static constexpr int WIDTH = 384;
    static constexpr int HEIGHT = 256;
    // One picture per garage of `data`, the cars taking turns on the lifts; empty without GL.
    static std::vector<std::shared_ptr<eng::Sprite>> RenderAll(
        const CatalogueData& data, const std::vector<std::shared_ptr<Gameplay::CarModel>>& cars);
};

}  // namespace content
