/*
 * Static front for the current PhysicsWorld, looked up afresh on each call. The Raycast overloads
 * funnel into the one taking an origin, a direction and a hit. Without a world the setters do
 * nothing, casts and layer queries return false, and gravity reads as 9.81 downwards.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    auto* world = PhysicsWorld::TryCurrent();
    // On false, hit keeps whatever it held before.
    return world != nullptr && world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const vec3& origin, const vec3& direction, float maxDistance, std::uint32_t layerMask) {
    // The caller wants only yes or no, but the full nearest-hit search still runs.
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

vec3 Physics::gravity() {
    auto* world = PhysicsWorld::TryCurrent();
    return world != nullptr ? world->gravity() : vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const vec3& g) {
    if (auto* world = PhysicsWorld::TryCurrent()) world->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto* world = PhysicsWorld::TryCurrent()) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* world = PhysicsWorld::TryCurrent();
    return world != nullptr && world->GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace eng
