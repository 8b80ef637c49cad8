#include "game/screens/testdrive/TestDriveCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/CarColorVariation.h"
#include "game/screens/testdrive/DoWhenGroundAvaible.h"
#include "game/vehicle/CarController.h"
#include "game/workshop/CarForAssembling.h"

namespace Gameplay::TestDriveCar {

namespace {
bool Mounted(const Part& part) {
    return part.gameobject && part.gameobject->activeSelf();
}
}  // namespace

float MotorPowerOf(const CarForAssembling& car) {
    float power = 0;
    for (auto& group : car.PartGroups)
        for (auto& part : group->Parts)
            if (Mounted(*part) &&
                part->interactionMenu.interactionType == InteractionMenu::InteractionType::AddMotorPower)
                power += part->interactionMenu.MotorPowerAddingValue;
    return power;
}

float MassOf(const CarForAssembling& car) {
    float mass = static_cast<float>(car.BaseCarMass);
    if (car.CarBodyPart) mass += static_cast<float>(car.CarBodyPart->Mass);
    for (auto& group : car.PartGroups)
        for (auto& part : group->Parts)
            if (Mounted(*part)) mass += static_cast<float>(part->Mass);
    return mass;
}

void MountSpinningParts(eng::GameObject* car) {
    auto* assembly = car->GetComponent<CarForAssembling>();
    auto* controller = car->GetComponent<CarController>();
    if (assembly == nullptr || controller == nullptr) return;
    const char* corners[4] = {"FL", "FR", "RL", "RR"};
    Wheel* wheels[4] = {&controller->WheelFL, &controller->WheelFR, &controller->WheelRL,
                        &controller->WheelRR};
    for (int i = 0; i < 4; ++i) {
        if (!wheels[i]->WheelDummy) continue;
        eng::Transform* dummy = wheels[i]->WheelDummy->transform();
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

void ApplyColor(eng::GameObject* car, const CarColorVariation& variation) {
    if (car == nullptr || variation.materialToChange.empty()) return;
    for (auto* renderer : car->GetComponentsInChildren<eng::MeshRenderer>(true))
        for (const auto& material : renderer->sharedMaterials()) {
            if (!material || material->GetName().find(variation.materialToChange) == std::string::npos)
                continue;
            if (variation.textureToChange)
                material->SetMainTexture(variation.textureToChange);
            else
                material->SetColor(variation.color);
        }
}

eng::GameObject* Spawn(const eng::TemplatePtr& carTemplate, eng::Transform* pivot) {
    auto* car = eng::Instantiate(carTemplate, pivot);
    if (car == nullptr) return nullptr;
    car->transform()->SetLocalPosition(eng::vec3(0));
    car->transform()->SetLocalRotation(eng::quat(1, 0, 0, 0));
    auto* assembly = car->GetComponent<CarForAssembling>();
    auto* body = car->GetComponent<eng::Rigidbody>();
    if (assembly != nullptr) {
        assembly->MotorPower = MotorPowerOf(*assembly);
        if (body != nullptr) body->SetMass(MassOf(*assembly));
    }
    if (auto* controller = car->GetComponent<CarController>()) controller->Driving = true;
    MountSpinningParts(car);
    if (body != nullptr) {
        body->SetUseGravity(false);
        eng::Handle<eng::Rigidbody> handle = body;
        DoWhenGroundAvaible::Add(car, [handle] {
            if (handle) handle->SetUseGravity(true);
        });
    }
    return car;
}

}  // namespace Gameplay::TestDriveCar
