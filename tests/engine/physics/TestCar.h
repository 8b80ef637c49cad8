#pragma once
// A four-wheel test car facing +Z: a 1200 kg body with a box chassis and wheels of radius 0.35 on
// 0.3 of suspension travel, sub-stepped as the game's cars are. Shared by the tests and the benchmark.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng::test {

struct TestCar {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

    static TestCar Build(const vec3& position) {
        TestCar car;
        car.root = GameObject::Create("TestCar");
        car.root->transform()->SetPosition(position);
        car.body = car.root->AddComponent<Rigidbody>();
        car.body->SetMass(1200);
        car.body->SetCenterOfMass({0, 0.35f, 0});
        auto* chassis = GameObject::Create("Chassis", car.root->transform());
        chassis->transform()->SetLocalPosition({0, 0.8f, 0});
        chassis->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
        const vec3 mounts[4] = {
            {-0.8f, 0.55f, 1.3f}, {0.8f, 0.55f, 1.3f}, {-0.8f, 0.55f, -1.3f}, {0.8f, 0.55f, -1.3f}};
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            auto* go = GameObject::Create(names[i], car.root->transform());
            go->transform()->SetLocalPosition(mounts[i]);
            auto* w = go->AddComponent<WheelCollider>();
            w->radius = 0.35f;
            w->suspensionDistance = 0.3f;
            w->ConfigureVehicleSubsteps(50, 50, 50);
            car.wheels[static_cast<std::size_t>(i)] = w;
        }
        return car;
    }
    void Drive(float motorRear, float brakeAll = 0, float steerFront = 0) {
        for (std::size_t i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i >= 2 ? motorRear : 0;
            wheels[i]->brakeTorque = brakeAll;
            wheels[i]->steerAngle = i < 2 ? steerFront : 0;
        }
    }
};

}  // namespace eng::test
