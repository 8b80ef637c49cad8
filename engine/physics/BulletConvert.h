#pragma once
// Between our maths and Bullet's, for the physics module's sources only (this header pulls Bullet in).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace eng::bullet {

inline btVector3 ToBt(const vec3& v) {
    return {v.x, v.y, v.z};
}
inline vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline quat FromBt(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const vec3& position, const quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// What a Bullet object stands for, in its user index; the user pointer leads to our component.
enum ObjectKind : int { KIND_NONE = 0, KIND_STATIC = 1, KIND_PROXY = 2, KIND_BODY = 3 };

}  // namespace eng::bullet

#include "engine/core/Transform.h"

namespace eng::bullet {

// The frame of a body whose object has this transform and this centre of mass (object space).
inline btTransform BodyFrame(const Transform& t, const vec3& centerOfMass) {
    const quat r = t.rotation();
    return Pose(t.position() + r * (centerOfMass * t.lossyScale()), r);
}

}  // namespace eng::bullet
