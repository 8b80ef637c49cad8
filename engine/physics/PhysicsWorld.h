#pragma once
// The physics service on Bullet: one dynamics world stepped once per fixed step of the frame. Before a
// step (and before a ray cast) bodies and colliders take up what changed on their transforms; after
// it, every moving body's pose is written back. One world may exist at a time.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace eng {

class Collider;
class Rigidbody;
class WheelCollider;

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* TryCurrent();

    void FixedStep(float step) override;
    bool Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask);

    vec3 gravity() const { return gravityVector; }
    void SetGravity(const vec3& g);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Layers that layer `layer` collides with.
    std::uint32_t collisionMask(int layer) const { return layerMasks[static_cast<std::size_t>(layer & 31)]; }

    std::size_t colliderCount() const { return colliders.size(); }
    btDiscreteDynamicsWorld& native() { return *dynamics; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);
    // Brings Bullet up to date with the scene; `forQueries` also moves the query stand-ins.
    void Prepare(bool forQueries);
    void ResolveOwners();
    void RebuildBody(Rigidbody& b);
    void SyncStatic(Collider& c);
    void SyncProxy(Collider& c);
    void SyncBodyPose(Rigidbody& b);
    void WriteBack(Rigidbody& b);
    void PlaceStatic(Collider& c, bool add);
    void RemoveObject(Collider& c);
    void RemoveBody(Rigidbody& b);

    struct Native;
    std::unique_ptr<Native> bullet;
    btDiscreteDynamicsWorld* dynamics = nullptr;
    vec3 gravityVector{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerMasks;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheelList;
    bool structureDirty = true;
    std::uint64_t seenHierarchy = ~0ull;
};

}  // namespace eng
