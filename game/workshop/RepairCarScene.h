#pragma once
// The workshop's controller for one job: puts the job's car on the garage's lift with the broken
// slots at their reduced health and the job's paint, and switches between the whole-car view and the
// view of one area (only that area shown, the camera circling its middle). Made by the repair overview
// when a job starts and kept in GlobalData::repairCarScene until the job ends; the fix minigame and
// the test drive hide and show the workshop through EnableCar/EnableAll.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/economy/BrokenPart.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/Job.h"
#include "game/economy/PartTypesGroup.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/camera/GarageCamera.h"

namespace Gameplay {

class RepairCarScene {
public:
    std::unique_ptr<GarageCamera> garageCamera;  // set by the overview after Init
    eng::Handle<eng::GameObject> cameraObject;   // the camera's root object, for EnableCamera
    std::shared_ptr<Job> job;
    eng::Handle<CarForAssembling> car;
    eng::Handle<GarageConfig> garage;

    // Takes the current job and the loaded garage, and spawns the car. Throws without a job or garage.
    void Init();
    void SpawnCar();
    // The job's first entry for this slot, if any.
    bool IsPartBroken(const PartGroup& partGroup, const BrokenPart** brokenPart = nullptr) const;

    void EnableAll(bool enabled);
    void EnableCar(bool enabled);
    void EnableCamera(bool enabled);

    void ShowOnlyPartGroupOf(const Part& part);
    void ConfigureOnPartCamera(const PartTypesGroup& partGroup);
    // Shows every area again (leaving the area view).
    void ShowAllPartGroups();
};

}  // namespace Gameplay
