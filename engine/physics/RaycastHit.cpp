/*
 * Both lookups go through the hit's collider, so a result without one gives null instead of a
 * dereference.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace eng {

GameObject* RaycastHit::gameObject() const {
    return collider != nullptr ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider != nullptr ? collider->transform() : nullptr;
}

}  // namespace eng
