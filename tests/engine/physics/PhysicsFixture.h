/*
 * Gives physics tests a runtime on a virtual clock with a physics world attached, along with
 * helpers that build box colliders and step whole frames.
 */
#pragma once
// A runtime with a physics world, stepped in 0.02 s frames (one fixed step each).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng::test {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        runtime.AddSubsystem(&physics);
        LayerMask::SetLayerName(8, "NoCollide");
        LayerMask::SetLayerName(9, "Render");
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, as a float quotient can land just under a whole
        // number: Run(0.5f) gives 25 frames.
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.Iterate();
    }
    BoxCollider* Box(const char* name, const vec3& position, const vec3& size, int layer = 0,
                     Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        // A world position even with a parent, since parenting comes first.
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    Runtime runtime{RuntimeConfig{.virtualClock = true, .frameTime = 0.02}};
    PhysicsWorld physics;
};

}  // namespace eng::test
