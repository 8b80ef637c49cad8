#pragma once
// What a ray cast found: the nearest point it touched and the collider there.
#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
    vec3 point{0};
    vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng
