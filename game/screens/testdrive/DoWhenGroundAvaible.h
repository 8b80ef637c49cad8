#pragma once
// Runs an action once something lies below the object: a ray straight down of at most 100 units each
// frame; on the first hit the action runs and the component removes itself. The test drive hangs its
// car without gravity until the track's ground is there.
#include <functional>

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace Gameplay {

class DoWhenGroundAvaible final : public eng::Behaviour {
public:
    std::function<void()> doAfter;

    static DoWhenGroundAvaible* Add(eng::GameObject* object, std::function<void()> action);

protected:
    void Update() override;
};

}  // namespace Gameplay
