#pragma once
// A picture of the catalogue (part icon, customer photo, garage picture, colour swatch) by resource
// name. The name is what the no-repeat rule of customer photos compares; the sprite is filled in by
// the content once pictures are drawn and may be empty in headless logic tests.
#include <memory>
#include <string>

namespace eng {
class Sprite;
}

namespace Gameplay {

struct Picture {
    std::string name;
    std::shared_ptr<eng::Sprite> sprite;

    bool empty() const { return name.empty() && !sprite; }
};

}  // namespace Gameplay
