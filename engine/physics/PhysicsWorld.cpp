#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleSimulation.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {
PhysicsWorld* current = nullptr;

// Drops the sign and keeps each axis above zero, so no shape collapses: a scale of (-2, 0, 1)
// gives (2, 0.0001, 1).
vec3 SafeScale(const Transform& t) {
    return glm::max(glm::abs(t.lossyScale()), vec3(1e-4f));
}

// Where a collider's shape sits in the world (its centre offset scaled with the object).
btTransform ShapePose(const Collider& c, const vec3& center) {
    const Transform& t = *c.transform();
    return bullet::Pose(t.TransformPoint(center), t.rotation());
}

// Nearest hit among colliders on the mask's layers; bodies are seen through their query stand-ins.
struct SceneRay final : btCollisionWorld::ClosestRayResultCallback {
    SceneRay(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), layers(mask) {
        // GJK places hits on the true surface; the default cast can stop a margin short.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int kind = obj->getUserIndex();
        if (kind != bullet::KIND_STATIC && kind != bullet::KIND_PROXY) return false;
        const auto* c = static_cast<const Collider*>(obj->getUserPointer());
        return ((layers >> (c->gameObject()->layer() & 31)) & 1u) != 0;
    }
    std::uint32_t layers;
};
}  // namespace

// Members are destroyed in reverse order, so the dynamics world goes before the solver, broadphase
// and dispatcher it points to. Replaced shapes wait in retired until Prepare has made Bullet let
// go of them.
struct PhysicsWorld::Native {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> retired;
};

PhysicsWorld::PhysicsWorld() : bullet(std::make_unique<Native>()) {
    if (current != nullptr) throw std::logic_error("Only one eng::PhysicsWorld may exist at a time");
    current = this;
    dynamics = &bullet->world;
    dynamics->setGravity(ToBt(gravityVector));
    // The final true makes this a pre-tick callback, so each vehicle's Step runs before Bullet
    // simulates the tick. The this pointer comes back through the world's user info.
    dynamics->setInternalTickCallback(
        [](btDynamicsWorld* world, btScalar step) {
            auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
            for (Rigidbody* b : self->bodies)
                if (b->vehicle && b->inWorld) b->vehicle->Step(*world, step);
        },
        this, true);
    layerMasks.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Remove erases from these lists, so the loops walk copies. Bodies go first: removing one
    // detaches its parts and wheels, which leaves the later loops no owner to update.
    for (auto* b : std::vector<Rigidbody*>(bodies)) Remove(b);
    for (auto* w : std::vector<WheelCollider*>(wheelList)) Remove(w);
    for (auto* c : std::vector<Collider*>(colliders)) Remove(c);
    current = nullptr;
}

PhysicsWorld* PhysicsWorld::TryCurrent() {
    return current;
}

// ---- membership ----

void PhysicsWorld::Add(Collider* c) {
    if (c->world == this) return;
    c->world = this;
    c->owner = nullptr;
    c->syncedVersion = c->childVersion = ~0ull;
    colliders.push_back(c);
    structureDirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->world != this) return;
    RemoveObject(*c);
    if (Rigidbody* o = c->owner) {
        // The compound holds a raw pointer to this shape and must drop it before the collider can
        // free it. Removal may renumber the other children, so their indices are stale until the
        // dirty body is rebuilt.
        if (o->compound && c->shape && c->childIndex >= 0) o->compound->removeChildShape(c->shape.get());
        std::erase(o->parts, c);
        o->dirty = true;
    }
    c->owner = nullptr;
    c->childIndex = -1;
    c->world = nullptr;
    std::erase(colliders, c);
    structureDirty = true;
}

void PhysicsWorld::Add(Rigidbody* b) {
    if (b->world == this) return;
    b->world = this;
    b->dirty = true;
    bodies.push_back(b);
    structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
    if (b->world != this) return;
    RemoveBody(*b);
    for (Collider* c : b->parts) {
        RemoveObject(*c);  // it comes back as a static collider, or in another body
        c->owner = nullptr;
        c->childIndex = -1;
    }
    for (WheelCollider* w : b->wheels) w->owner = nullptr;
    b->parts.clear();
    b->wheels.clear();
    b->world = nullptr;
    std::erase(bodies, b);
    structureDirty = true;
}

void PhysicsWorld::Add(WheelCollider* w) {
    if (w->registered) return;
    w->registered = true;
    wheelList.push_back(w);
    structureDirty = true;
}

void PhysicsWorld::Remove(WheelCollider* w) {
    if (!w->registered) return;
    if (Rigidbody* o = w->owner) {
        std::erase(o->wheels, w);
        o->dirty = true;
    }
    w->owner = nullptr;
    w->registered = false;
    w->grounded = false;
    std::erase(wheelList, w);
    structureDirty = true;
}

void PhysicsWorld::RemoveObject(Collider& c) {
    if (c.inWorld && c.object) dynamics->removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.inWorld) return;
    dynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// ---- settings ----

void PhysicsWorld::SetGravity(const vec3& g) {
    gravityVector = g;
    dynamics->setGravity(ToBt(g));
    for (auto* b : bodies) b->ApplyGravity();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("IgnoreLayerCollision: layers are 0 to 31");
        return;
    }
    // Called in both directions to keep the table symmetric: for layers 3 and 5, bit 5 of mask 3
    // and bit 3 of mask 5 change together.
    auto set = [&](int a, int b) {
        if (ignore)
            layerMasks[static_cast<std::size_t>(a)] &= ~(1u << b);
        else
            layerMasks[static_cast<std::size_t>(a)] |= 1u << b;
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Filters are given when objects enter the world: put everything in again.
    for (auto* c : colliders) RemoveObject(*c);
    for (auto* b : bodies) b->dirty = true;
    structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Layers out of range wrap instead of failing: 33 & 31 is 1, so layer 33 answers for layer 1.
    return (layerMasks[static_cast<std::size_t>(layer1 & 31)] & (1u << (layer2 & 31))) == 0;
}

// ---- bringing Bullet up to date ----

void PhysicsWorld::ResolveOwners() {
    // The walk starts at the object itself, so the nearest Rigidbody registered here wins; one
    // that is not in this world is passed over.
    auto ownerOf = [this](const GameObject* go) -> Rigidbody* {
        for (; go != nullptr; go = go->parentObject())
            for (auto* rb : go->GetComponents<Rigidbody>())
                if (rb->world == this) return rb;
        return nullptr;
    };
    for (Collider* c : colliders) {
        Rigidbody* o = ownerOf(c->gameObject());
        if (o == c->owner) continue;
        RemoveObject(*c);
        c->object.reset();  // a static object and a query stand-in differ in kind
        if (Rigidbody* old = c->owner) {
            std::erase(old->parts, c);
            old->dirty = true;
        }
        c->owner = o;
        c->childIndex = -1;
        c->syncedVersion = ~0ull;
        if (o != nullptr) {
            o->parts.push_back(c);
            o->dirty = true;
        }
    }
    for (WheelCollider* w : wheelList) {
        Rigidbody* o = ownerOf(w->gameObject());
        if (o == w->owner) continue;
        if (Rigidbody* old = w->owner) {
            std::erase(old->wheels, w);
            old->dirty = true;
        }
        w->owner = o;
        if (o != nullptr) {
            o->wheels.push_back(w);
            o->dirty = true;
        }
    }
    structureDirty = false;
    if (auto* runtime = Runtime::TryCurrent()) seenHierarchy = runtime->hierarchyVersion();
}

void PhysicsWorld::PlaceStatic(Collider& c, bool add) {
    // Static colliders collide by their layer; query stand-ins collide with nothing.
    const bool proxy = c.owner != nullptr;
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(proxy ? bullet::KIND_PROXY : bullet::KIND_STATIC);
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (proxy ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(ShapePose(c, c.shapeCenter()));
    c.syncedLayer = c.gameObject()->layer();
    c.syncedVersion = c.transform()->worldVersion();
    if (add) {
        const int layer = c.syncedLayer & 31;
        const int group = static_cast<int>(1u << layer);
        const int mask = proxy ? 0 : static_cast<int>(layerMasks[static_cast<std::size_t>(layer)]);
        dynamics->addCollisionObject(c.object.get(), group, mask);
        c.inWorld = true;
    } else {
        dynamics->updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::SyncStatic(Collider& c) {
    Transform& t = *c.transform();
    if (c.inWorld && c.syncedVersion == t.worldVersion() && c.syncedLayer == c.gameObject()->layer()) return;
    const vec3 scale = SafeScale(t);
    if (scale != c.syncedScale) {
        c.shape->setLocalScaling(ToBt(scale));
        c.syncedScale = scale;
    }
    if (c.inWorld && c.syncedLayer != c.gameObject()->layer()) RemoveObject(c);
    PlaceStatic(c, !c.inWorld);
}

void PhysicsWorld::SyncProxy(Collider& c) {
    if (!c.shape) return;
    if (c.inWorld && c.syncedVersion == c.transform()->worldVersion()) return;
    PlaceStatic(c, !c.inWorld);
}

// Makes the compound anew from the parts and puts the body back in the world, reusing an existing
// btRigidBody and with it state such as velocity. Part poses are stored relative to the centre of
// mass, where Bullet has a body's origin.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    RemoveBody(b);
    auto compound = std::make_unique<btCompoundShape>(false);
    const btTransform frame = bullet::BodyFrame(*b.transform(), b.com);
    const btTransform inverse = frame.inverse();
    int group = 0, mask = 0;
    for (Collider* c : b.parts) {
        c->childIndex = -1;
        if (!c->shape) continue;
        const int layer = c->gameObject()->layer() & 31;
        if (layerMasks[static_cast<std::size_t>(layer)] == 0) continue;  // a layer only rays see
        if (!c->isConvexShape() && !b.kinematic) {
            Log::Warning("A triangle mesh collider on " + c->gameObject()->GetName() +
                         " cannot move with a body; make it convex. Rays still hit it.");
            continue;
        }
        const vec3 scale = SafeScale(*c->transform());
        c->shape->setLocalScaling(ToBt(scale));
        c->syncedScale = scale;
        c->childIndex = compound->getNumChildShapes();
        compound->addChildShape(inverse * ShapePose(*c, c->shapeCenter()), c->shape.get());
        c->childVersion = c->transform()->worldVersion();
        // The body gets the union of its parts' layers: parts on layers 3 and 5 give group 8 + 32
        // = 40.
        group |= static_cast<int>(1u << layer);
        mask |= static_cast<int>(layerMasks[static_cast<std::size_t>(layer)]);
    }
    const int ownLayer = b.gameObject()->layer() & 31;
    if (group == 0) group = static_cast<int>(1u << ownLayer);

    const btScalar mass = b.kinematic ? 0 : b.bodyMass;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // Without shapes there is nothing to derive inertia from, and zero would keep the body
        // from turning. A solid ball has 2/5 m r², which for r = 0.5 is 0.1 m, so mass 20 gives 2
        // on each axis.
        if (compound->getNumChildShapes() > 0)
            compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a solid ball of half a metre
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(bullet::KIND_BODY);
    } else {
        b.body->setCollisionShape(compound.get());
        b.body->setMassProps(mass, inertia);
    }
    // The old compound may only go once the body refers to the new one.
    b.compound = std::move(compound);
    // Must follow the mass: Bullet marks a massless body static, and this replaces that flag with
    // kinematic.
    b.body->setCollisionFlags(b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // Stops Bullet from giving the body the world's gravity when it is added or the world's
    // setting changes; that is left to ApplyGravity.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    // Bullet's damping is the share of velocity lost per second, so 1 is the most it can express;
    // a drag of 3 acts as 1.
    b.body->setDamping(std::min(b.linearDrag, 1.0f), std::min(b.spinDrag, 1.0f));
    b.body->updateInertiaTensor();
    b.ApplyFactors();
    // Bullet puts resting bodies to sleep, and a sleeping one would not answer to its wheels or to
    // being moved by the game.
    if (!b.wheels.empty() || b.kinematic) b.body->setActivationState(DISABLE_DEACTIVATION);
    // Threshold and step counts are taken from the first wheel alone, and only when the vehicle is
    // created; later rebuilds that still have wheels leave them as they are.
    if (!b.wheels.empty() && !b.vehicle) {
        b.vehicle = std::make_unique<VehicleSimulation>(b);
        const auto& s = b.wheels.front()->substeps;
        b.vehicle->speedThreshold = s.threshold;
        b.vehicle->stepsBelow = s.below;
        b.vehicle->stepsAbove = s.above;
    }
    if (b.wheels.empty()) b.vehicle.reset();
    dynamics->addRigidBody(b.body.get(), group, mask);
    b.ApplyGravity();
    b.inWorld = true;
    b.dirty = false;
    b.writtenVersion = b.transform()->worldVersion();
}

void PhysicsWorld::SyncBodyPose(Rigidbody& b) {
    Transform& t = *b.transform();
    const btTransform frame = bullet::BodyFrame(t, b.com);
    // An equal version means the transform is untouched since physics last read or wrote it, so
    // the simulated pose stands. Kinematic bodies follow their transform every time.
    if (t.worldVersion() != b.writtenVersion || b.kinematic) {
        // The game put the body somewhere: it goes there, keeping its velocity.
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        b.body->activate(true);
        dynamics->updateSingleAabb(b.body.get());
        b.writtenVersion = t.worldVersion();
    }
    // Parts that moved on the body (a door opening) move in its shape.
    const btTransform inverse = frame.inverse();
    bool changed = false;
    for (Collider* c : b.parts) {
        if (c->childIndex < 0 || c->childVersion == c->transform()->worldVersion()) continue;
        const vec3 scale = SafeScale(*c->transform());
        if (scale != c->syncedScale) {
            c->shape->setLocalScaling(ToBt(scale));
            c->syncedScale = scale;
        }
        // The false postpones the compound's bounds, which are worked out once after the loop.
        b.compound->updateChildTransform(c->childIndex, inverse * ShapePose(*c, c->shapeCenter()), false);
        c->childVersion = c->transform()->worldVersion();
        changed = true;
    }
    if (changed) {
        b.compound->recalculateLocalAabb();
        dynamics->updateSingleAabb(b.body.get());
    }
}

// The order matters: owners decide which body gets a shape, and new shapes must exist before
// bodies gather them. Retired shapes are freed last, once objects and compounds refer to the new
// ones.
void PhysicsWorld::Prepare(bool forQueries) {
    if (auto* runtime = Runtime::TryCurrent();
        runtime != nullptr && runtime->hierarchyVersion() != seenHierarchy)
        structureDirty = true;
    if (structureDirty) ResolveOwners();
    for (Collider* c : colliders) {
        if (!c->shapeDirty) continue;
        RemoveObject(*c);
        if (c->shape) bullet->retired.push_back(std::move(c->shape));
        c->shape = c->BuildShape();
        c->shapeDirty = false;
        // Zero cannot equal a SafeScale result, which is at least 0.0001 on each axis, so
        // SyncStatic is sure to scale the new shape.
        c->syncedScale = vec3(0);
        if (c->object) c->object->setCollisionShape(c->shape.get());
        if (c->owner != nullptr) c->owner->dirty = true;
    }
    for (Rigidbody* b : bodies)
        if (b->dirty) RebuildBody(*b);
    for (Collider* c : colliders)
        if (c->owner == nullptr && c->shape) SyncStatic(*c);
    for (Rigidbody* b : bodies) {
        SyncBodyPose(*b);
        if (b->vehicle) b->vehicle->Capture();
    }
    if (forQueries)
        for (Collider* c : colliders)
            if (c->owner != nullptr) SyncProxy(*c);
    bullet->retired.clear();
}

// ---- the step ----

void PhysicsWorld::WriteBack(Rigidbody& b) {
    if (b.kinematic || !b.body->isActive()) return;
    const btTransform& frame = b.body->getWorldTransform();
    Transform& t = *b.transform();
    const quat r = FromBt(frame.getRotation());
    // Undoes BodyFrame by taking off the turned and scaled centre of mass. With the centre at (0,
    // -0.5, 0), unit scale and no rotation, a frame at height 2 puts the object at 2.5.
    t.SetPositionAndRotation(FromBt(frame.getOrigin()) - r * (b.com * t.lossyScale()), r);
    b.writtenVersion = t.worldVersion();
    // The parts moved with the body, not on it, so their new versions are accepted without
    // touching the compound.
    for (Collider* c : b.parts) c->childVersion = c->transform()->worldVersion();
}

void PhysicsWorld::FixedStep(float step) {
    if (step <= 0) return;
    Prepare(false);
    // Zero substeps makes Bullet take exactly one step of this length, with no leftover time
    // carried to the next call.
    dynamics->stepSimulation(step, 0, step);
    for (Rigidbody* b : bodies) WriteBack(*b);
}

bool PhysicsWorld::Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    const float length = glm::length(direction);
    // Written with negations so that NaN is refused along with zero and negative values.
    if (!(length > 1e-8f) || !(maxDistance > 0)) return false;
    Prepare(true);
    const vec3 dir = direction / length;
    // An infinite reach would make the end point infinite or NaN, so an unlimited ray stops at a
    // million units.
    const float reach = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    SceneRay ray(from, to, layerMask);
    dynamics->rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    auto* c = static_cast<Collider*>(ray.m_collisionObject->getUserPointer());
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the ray: 0.25 of a reach of 200 is 50.
    hit.distance = ray.m_closestHitFraction * reach;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    return true;
}

}  // namespace eng
