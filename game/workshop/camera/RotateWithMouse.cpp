/*
 * Turns the object about its local axes each frame, steadily while button 0 is up and by the
 * pointer's movement while it is held.
 */
#include "game/workshop/camera/RotateWithMouse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Gameplay {

void RotateWithMouse::Update() {
    eng::vec3 pointer(eng::Input::mousePosition(), 0);
    // Makes the first held frame's movement zero.
    if (eng::Input::GetMouseButtonDown(0)) mouseReference = pointer;
    float dt = eng::Time::deltaTime();
    if (!eng::Input::GetMouseButton(0)) {
        transform()->Rotate(eng::VEC_UP, sensitivity * dt, eng::Space::Self);
        return;
    }
    rotation = (mouseReference - pointer) * sensitivity;
    rotation.z = 0;
    transform()->Rotate(rotation * dt, eng::Space::Self);
    mouseReference = pointer;
}

}  // namespace Gameplay
