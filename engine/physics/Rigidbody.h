#pragma once
// A moving body: the colliders on its object and below it (down to another body) make its shape, its
// pose is written back to the transform after every physics step, and a pose set on the transform by
// the game moves the body there. Wheel colliders below it make it a vehicle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class Collider;
class PhysicsWorld;
class WheelCollider;
class VehicleSimulation;

// Frozen axes, in world space.
enum RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody final : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return bodyMass; }
    void SetMass(float kilograms);
    // In the object's space; the body turns about it.
    vec3 centerOfMass() const { return com; }
    void SetCenterOfMass(const vec3& localPoint);
    vec3 worldCenterOfMass() const;
    bool useGravity() const { return gravityOn; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    std::uint32_t constraints() const { return frozen; }
    void SetConstraints(std::uint32_t flags);
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return spinDrag; }
    void SetAngularDrag(float value);

    vec3 velocity() const;
    void SetVelocity(const vec3& v);
    vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const vec3& w);
    vec3 GetPointVelocity(const vec3& worldPoint) const;

    // Forces last for the next physics step.
    void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const vec3& force, const vec3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const vec3& torque, ForceMode mode = ForceMode::Force);
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class WheelCollider;
    friend class VehicleSimulation;
    void MarkDirty();
    void ApplyFactors();
    void ApplyGravity();
    // Makes sure a body that was just added has its Bullet side, so that forces and velocities reach it.
    btRigidBody* Ready();

    float bodyMass = 1;
    vec3 com{0};
    bool gravityOn = true;
    bool kinematic = false;
    std::uint32_t frozen = None;
    float linearDrag = 0;
    float spinDrag = 0.05f;

    PhysicsWorld* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<VehicleSimulation> vehicle;
    std::vector<Collider*> parts;
    std::vector<WheelCollider*> wheels;
    bool dirty = true;
    bool inWorld = false;
    std::uint64_t writtenVersion = ~0ull;
};

}  // namespace eng
