#include "game/vehicle/SuspensionController.h"

#include "engine/core/Transform.h"

namespace Gameplay {

// After the physics steps and the car controller, so the parts sit where the wheels are this frame.
void SuspensionController::LateUpdate() {
    for (auto& s : suspensionWheels) {
        if (!s.SuspensionParent || !s.wheelCollider) continue;
        eng::vec3 position;
        eng::quat rotation;
        s.wheelCollider->GetWorldPose(position, rotation);
        eng::Transform* part = s.SuspensionParent->transform();
        eng::vec3 inParent =
            part->parent() != nullptr ? part->parent()->InverseTransformPoint(position) : position;
        eng::vec3 local = part->localPosition();
        local.y = inParent.y;
        part->SetLocalPosition(local);
    }
}

}  // namespace Gameplay
