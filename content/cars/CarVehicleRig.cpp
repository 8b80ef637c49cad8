#include "content/cars/CarVehicleRig.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/SuspensionController.h"
#include "game/vehicle/TransferMotorPowerToCarController.h"
#include "game/workshop/CarForAssembling.h"

namespace content {

using Gameplay::CarForAssembling;

namespace {
const char* CORNERS[4] = {"FL", "FR", "RL", "RR"};

// The fitted (first) variant of the slot with this name, or null.
eng::GameObject* FirstVariant(const CarForAssembling& car, const std::string& groupName) {
    for (auto& group : car.PartGroups)
        if (group->GroupName == groupName)
            for (auto& part : group->Parts)
                if (part->gameobject) return part->gameobject.Get();
    return nullptr;
}
}  // namespace

void AddVehicleRig(eng::GameObject* root, CarForAssembling& car, const CarGeometry& geometry) {
    const CarDimensions& d = geometry.dims;
    auto* body = root->AddComponent<eng::Rigidbody>();
    body->SetMass(static_cast<float>(car.BaseCarMass));
    body->SetCenterOfMass(geometry.centreOfMass);
    body->SetAngularDrag(0.5f);
    // Gravity stays on: the garage's lift and the test field both have colliders to rest on, and the
    // springs would lift a weightless body off them.

    // The body's shape for the road: the lower shell between the axles' height and the belt line.
    // Its own object on the "Ignore Raycast" layer: it still carries the car on the road, but the
    // workshop's picking and its visibility ray (cast at every other layer) never see it, so it cannot
    // hide the wheels and other parts it overlaps.
    auto* shell = eng::GameObject::Create("PhysicsShell", root->transform());
    shell->SetLayer(eng::LayerMask::NameToLayer("Ignore Raycast"));
    auto* box = shell->AddComponent<eng::BoxCollider>();
    const float bottom = d.sill, top = d.belt;
    box->SetSize({d.width * 0.95f, top - bottom, d.length * 0.95f});
    box->SetCenter({0, (top + bottom) / 2, d.frontOverhangShift});

    // Springs that hold the fitted car a little under half-way into the travel (front axle carrying
    // a bit more), with a damper near a third of critical so it settles without bouncing.
    float mass = static_cast<float>(car.BaseCarMass) + (car.CarBodyPart ? car.CarBodyPart->Mass : 0);
    for (auto& group : car.PartGroups)
        for (auto& part : group->Parts)
            if (part->gameobject) {
                mass += static_cast<float>(part->Mass);
                break;
            }
    const float travel = 0.2f;
    const float cornerLoad = mass * 9.81f * 0.55f / 2;
    const float stiffness = cornerLoad / (0.45f * travel);
    const eng::JointSpring spring{stiffness, 1.2f * std::sqrt(stiffness * mass / 4), 0};

    auto* controller = root->AddComponent<Gameplay::CarController>();
    Gameplay::Wheel* wheels[4] = {&controller->WheelFL, &controller->WheelFR, &controller->WheelRL,
                                  &controller->WheelRR};
    // Well above the motor's torque, so that the brakes win while the gas is still held.
    controller->BrakeTorque = 2500;
    // A test drive, not a race: fast enough to cover the test distance in well under a minute, slow
    // enough that a thumb on the wheel takes the circuit's bends (about 40 units at the tightest) and
    // the tall bodies stay on their wheels.
    controller->TopSpeed = TEST_DRIVE_TOP_SPEED;
    auto* suspension = root->AddComponent<Gameplay::SuspensionController>();
    const bool frontDriven = car.drivetrain != CarForAssembling::Drivetrain::RWD;
    const bool rearDriven = car.drivetrain != CarForAssembling::Drivetrain::FWD;
    for (int i = 0; i < 4; ++i) {
        const std::string code = CORNERS[i];
        auto* place = root->transform()->Find("WheelColliders/WheelCollider" + code);
        auto* wheel = place->gameObject()->AddComponent<eng::WheelCollider>();
        wheel->radius = d.wheelRadius;
        wheel->suspensionDistance = travel;
        wheel->mass = 20;
        // Softer sideways grip than forward grip: the tyres slide before the tall bodies tip over.
        wheel->forwardFriction = {0.4f, 1.1f, 0.8f, 0.8f, 1.0f};
        wheel->sidewaysFriction = {0.25f, 1.2f, 0.6f, 0.9f, 1.0f};
        wheel->suspensionSpring = spring;
        // The dummy carries the spinning parts (disc and wheel) at the wheel's centre.
        auto* dummy = eng::GameObject::Create("WheelDummy" + code, root->transform());
        dummy->transform()->SetLocalPosition(geometry.wheelCentre[i]);
        wheels[i]->wheelCollider = wheel;
        wheels[i]->WheelDummy = dummy;
        wheels[i]->Driving = i < 2 ? frontDriven : rearDriven;
        suspension->suspensionWheels.push_back({wheel, FirstVariant(car, "Hub" + code)});
    }
    if (auto* com = root->transform()->Find("CenterOfMass")) controller->CenterOfMass = com->gameObject();
    auto* transfer = root->AddComponent<Gameplay::TransferMotorPowerToCarController>();
    // About 3 m/s2 from standing with the fitted engine, whichever wheels it drives.
    transfer->Multiplier = frontDriven && rearDriven ? 1.2f : 2.0f;
}

}  // namespace content
