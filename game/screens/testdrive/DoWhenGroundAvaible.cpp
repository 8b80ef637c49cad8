/*
 * Looks for ground every frame and fires a stored action once it is found.
 */
#include "game/screens/testdrive/DoWhenGroundAvaible.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace Gameplay {

DoWhenGroundAvaible* DoWhenGroundAvaible::Add(eng::GameObject* object, std::function<void()> action) {
    auto* component = object->AddComponent<DoWhenGroundAvaible>();
    component->doAfter = std::move(action);
    return component;
}

void DoWhenGroundAvaible::Update() {
    if (!eng::Physics::Raycast(transform()->position(), {0, -1, 0}, 100.0f)) return;
    // Taken out of the component first, so that the action does not depend on it any more and
    // cannot run twice.
    auto action = std::move(doAfter);
    doAfter = nullptr;
    eng::Object::Destroy(this);
    if (action) action();
}

}  // namespace Gameplay
