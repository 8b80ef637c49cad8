#pragma once
// Base of the shapes that rays hit and bodies collide with. A collider follows its object's transform;
// under a Rigidbody it is part of that body, otherwise it is static. Disabling it, or deactivating
// its object, takes it out of the world.
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;
    Rigidbody* attachedRigidbody() const { return owner; }
    // Whether the shape can be part of a moving body (convex shapes; not a triangle mesh).
    virtual bool isConvexShape() const { return true; }

protected:
    Collider();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Makes the Bullet shape for the current settings (unit scale; scaling is applied separately).
    virtual std::unique_ptr<btCollisionShape> BuildShape() = 0;
    // The shape's offset in the object's space (a box's centre).
    virtual vec3 shapeCenter() const { return vec3(0); }
    // Settings changed: the shape is remade before the next step or cast.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class VehicleSimulation;
    PhysicsWorld* world = nullptr;
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Static colliders: their object in the dynamics world; body parts: a query-only stand-in.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool shapeDirty = true;
    int childIndex = -1;  // in the owner's compound
    std::uint64_t syncedVersion = ~0ull;
    std::uint64_t childVersion = ~0ull;
    vec3 syncedScale{0};
    int syncedLayer = -1;
};

}  // namespace eng
