/*
 * Builds a drivable car from a template. Spawn places the copy on the pivot, turns off the mesh
 * colliders, works out power and mass and switches the controller to driving, then
 * MountSpinningParts regroups the wheel parts. Gravity stays off until DoWhenGroundAvaible finds
 * something below, so the car does not fall while the track's ground is not there yet.
 */
#include "game/screens/testdrive/TestDriveCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/screens/testdrive/DoWhenGroundAvaible.h"
#include "game/vehicle/CarController.h"
#include "game/workshop/CarForAssembling.h"

namespace Gameplay::TestDriveCar {

namespace {
// A part can have no object, or one that is switched off; neither is hung on a dummy.
bool Mounted(const Part& part) {
    return part.gameobject && part.gameobject->activeSelf();
}
}  // namespace

void MountSpinningParts(eng::GameObject* car) {
    auto* assembly = car->GetComponent<CarForAssembling>();
    auto* controller = car->GetComponent<CarController>();
    if (assembly == nullptr || controller == nullptr) return;
    // In the same order as `wheels` below, since one index pairs them; slot plus corner makes the
    // group name, such as BrakeDiscFL.
    const char* corners[4] = {"FL", "FR", "RL", "RR"};
    Wheel* wheels[4] = {&controller->WheelFL, &controller->WheelFR, &controller->WheelRL,
                        &controller->WheelRR};
    for (int i = 0; i < 4; ++i) {
        if (!wheels[i]->WheelDummy) continue;
        eng::Transform* dummy = wheels[i]->WheelDummy->transform();
        // Discs go first: a wheel that hangs on its disc comes along with it, is then found by
        // IsChildOf and stays on the disc. Without a disc the wheel is hung on the dummy directly.
        for (const char* slot : {"BrakeDisc", "Wheel"}) {
            for (auto& group : assembly->PartGroups) {
                if (group->GroupName != std::string(slot) + corners[i]) continue;
                for (auto& part : group->Parts) {
                    if (!Mounted(*part)) continue;
                    eng::Transform* t = part->gameobject->transform();
                    if (!t->IsChildOf(dummy)) t->SetParent(dummy, true);
                }
            }
        }
    }
}

eng::GameObject* Spawn(const eng::TemplatePtr& carTemplate, eng::Transform* pivot) {
    auto* car = eng::Instantiate(carTemplate, pivot);
    if (car == nullptr) return nullptr;
    car->transform()->SetLocalPosition(eng::vec3(0));
    car->transform()->SetLocalRotation(eng::quat(1, 0, 0, 0));
    auto* assembly = car->GetComponent<CarForAssembling>();
    auto* body = car->GetComponent<eng::Rigidbody>();
    // The parts' own hulls serve the workshop's picking; on the road only the body's shell and the
    // wheels carry the car.
    for (auto* hull : car->GetComponentsInChildren<eng::MeshCollider>(true)) hull->SetEnabled(false);
    if (assembly != nullptr) {
        assembly->CalculateMotorPower();
        assembly->CalculateMass();
    }
    if (auto* controller = car->GetComponent<CarController>()) controller->Driving = true;
    MountSpinningParts(car);
    if (body != nullptr) {
        body->SetUseGravity(false);
        // The action may run many frames later, so it tests a handle to the body instead of
        // holding a bare pointer.
        eng::Handle<eng::Rigidbody> handle = body;
        DoWhenGroundAvaible::Add(car, [handle] {
            if (handle) handle->SetUseGravity(true);
        });
    }
    return car;
}

}  // namespace Gameplay::TestDriveCar
