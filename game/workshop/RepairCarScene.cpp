/*
 * Builds the workshop car from the current job and toggles what is visible around it. Init fetches
 * the job and garage that SpawnCar needs, and SpawnCar sets the car handle that the later calls
 * work through. The area view takes two calls: ShowOnlyPartGroupOf hides the other areas and
 * ConfigureOnPartCamera aims the camera; ShowAllPartGroups undoes only the hiding. The switching
 * methods do nothing for an empty handle.
 */
#include "game/workshop/RepairCarScene.h"

#include <stdexcept>

#include "engine/core/Find.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GlobalData.h"
#include "game/workshop/RenderersBounds.h"

namespace Gameplay {

void RepairCarScene::Init() {
    job = GlobalData::currentJob;
    if (!job) throw std::runtime_error("RepairCarScene: there is no current job");
    garage = eng::FindObjectOfType<GarageConfig>(true);
    if (!garage) throw std::runtime_error("RepairCarScene: no garage is loaded");
    SpawnCar();
}

void RepairCarScene::SpawnCar() {
    if (!job->car || !job->car->carTemplate)
        throw std::runtime_error("RepairCarScene: the job names no car template");
    eng::Transform* lift = garage->carPivot.Get();
    eng::GameObject* copy = job->car->carTemplate->Instantiate(lift);
    copy->transform()->SetLocalPosition(eng::vec3(0));
    copy->transform()->SetLocalRotation(eng::quat(1, 0, 0, 0));
    car = copy->GetComponent<CarForAssembling>();
    if (!car) throw std::runtime_error("RepairCarScene: the car template has no CarForAssembling");
    for (auto& group : car->PartGroups) {
        // A slot without an entry in the job keeps the health it was spawned with, as does one for
        // which ShownPart returns null.
        const BrokenPart* broken = nullptr;
        if (!IsPartBroken(*group, &broken)) continue;
        if (Part* shown = car->ShownPart(*group)) shown->Health = broken->health;
    }
    // The car's parts come on their own layer, which takes part in ray casts only; the car's physics
    // shell and wheels keep theirs, so that the car stands on the lift and never hides its parts.
    if (int layer = eng::LayerMask::NameToLayer("NoCollide"); layer >= 0)
        for (int other = 0; other < 32; ++other) eng::Physics::IgnoreLayerCollision(layer, other);
    job->spawnedCar = copy;
    Gameplay::CatalogueTools::ApplyColorToCar(copy, job->colorVariation);
    // Height is the one movement left free, so the body can still settle vertically but not slide
    // or tip.
    if (auto* body = car->rigidBody.Get())
        body->SetConstraints(eng::FreezePositionX | eng::FreezePositionZ | eng::FreezeRotation);
}

// Matches by group name, and the first entry wins if the job lists a slot twice. The pointer
// handed back refers into the job's own list, so it must not outlive that list; it is null when
// the answer is false.
bool RepairCarScene::IsPartBroken(const PartGroup& partGroup, const BrokenPart** brokenPart) const {
    if (brokenPart != nullptr) *brokenPart = nullptr;
    if (!job) return false;
    for (auto& broken : job->brokenCarParts)
        if (broken.groupName == partGroup.GroupName) {
            if (brokenPart != nullptr) *brokenPart = &broken;
            return true;
        }
    return false;
}

void RepairCarScene::EnableAll(bool enabled) {
    EnableCar(enabled);
    if (auto* g = garage.Get()) g->gameObject()->SetActive(enabled);
    EnableCamera(enabled);
}

void RepairCarScene::EnableCar(bool enabled) {
    if (auto* c = car.Get()) c->gameObject()->SetActive(enabled);
}

void RepairCarScene::EnableCamera(bool enabled) {
    if (auto* camera = cameraObject.Get()) camera->SetActive(enabled);
}

// An area is shown on an exact type match, so a part type with no area hides them all.
void RepairCarScene::ShowOnlyPartGroupOf(const Part& part) {
    if (!car) return;
    for (auto& area : car->carPartTypes)
        if (auto* parent = area.parent.Get()) parent->SetActive(area.partType == part.partType);
}

void RepairCarScene::ShowAllPartGroups() {
    if (!car) return;
    for (auto& area : car->carPartTypes)
        if (auto* parent = area.parent.Get()) parent->SetActive(true);
}

void RepairCarScene::ConfigureOnPartCamera(const PartTypesGroup& partGroup) {
    if (!car) return;
    eng::GameObject* areaObject = nullptr;
    for (auto& area : car->carPartTypes)
        if (area.partType == partGroup.groupType) {
            areaObject = area.parent.Get();
            break;
        }
    if (areaObject == nullptr) return;
    eng::Transform* pivot = nullptr;
    for (auto* child : areaObject->transform()->children())
        if (child->gameObject()->GetName() == "pivot") {
            pivot = child;
            break;
        }
    // Made on the first visit and found by name afterwards. The middle counts shown renderers
    // only, so the area has to be visible by then; otherwise the pivot lands on the area's origin.
    if (pivot == nullptr) {
        auto* made = eng::GameObject::Create("pivot");
        made->transform()->SetParent(areaObject->transform(), false);
        made->transform()->SetLocalPosition(RenderersBounds::MiddlePoint(*areaObject));
        // The camera's orbit starts from the pivot's axes; world identity keeps them independent
        // of how the area is turned.
        made->transform()->SetRotation(eng::quat(1, 0, 0, 0));
        pivot = made->transform();
    }
    if (!garageCamera) return;
    garageCamera->pivot = pivot->gameObject();
    garageCamera->ChangeConfig(partGroup.cameraConfig, true);
    garageCamera->autoRotationEnabled = false;
}

}  // namespace Gameplay
