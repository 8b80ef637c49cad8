#pragma once
// Scene queries and world settings of the current physics world (PhysicsWorld). Without a physics
// world every cast misses.
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    // The nearest enabled collider on a layer of the mask within maxDistance along the ray.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const vec3& origin, const vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers);

    static vec3 gravity();
    static void SetGravity(const vec3& g);
    // Colliders on two ignoring layers pass through each other (rays still see both). A layer that
    // ignores every layer takes part in ray casts only.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace eng
