/*
 * Ties a collider's place in the physics world to its component callbacks. Enabling registers it
 * with the current world, if any; disabling, destroying or deleting it unregisters it through the
 * stored world pointer.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    if (world != nullptr) world->Remove(this);
}

void Collider::Awake() {}

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::TryCurrent()) w->Add(this);
}

void Collider::OnDisable() {
    if (world != nullptr) world->Remove(this);
}

void Collider::OnDestroy() {
    if (world != nullptr) world->Remove(this);
}

void Collider::MarkShapeDirty() {
    shapeDirty = true;
    if (world != nullptr) world->structureDirty = true;
}

}  // namespace eng
