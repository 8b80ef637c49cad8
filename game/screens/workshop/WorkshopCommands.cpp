#include "game/screens/workshop/WorkshopCommands.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/RepairCarScene.h"

namespace Gameplay {

namespace {
CarForAssembling* WorkshopCar() {
    auto& scene = GlobalData::repairCarScene;
    return scene ? scene->car.Get() : nullptr;
}

RepairCarOverviewState* Overview() {
    auto* machine = Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
    if (machine == nullptr) return nullptr;
    return dynamic_cast<RepairCarOverviewState*>(
        machine->GetStateInstance(Common::Managers::StateType::Of<RepairCarOverviewState>()));
}

nlohmann::ordered_json DescribePart(const Part& part, const std::string& slot) {
    nlohmann::ordered_json j;
    j["name"] = part.Name;
    j["slot"] = slot;
    j["area"] = PartTypeName(part.partType);
    j["health"] = part.Health;
    j["healthKnown"] = part.HealthKnown;
    j["shown"] = CarForAssembling::IsShown(part);
    j["opened"] = part.interactionMenu.Opened;
    return j;
}

Part* FindPart(CarForAssembling& car, const std::string& name) {
    for (auto& group : car.PartGroups)
        for (auto& part : group->Parts)
            if (part->Name == name) return part.get();
    return nullptr;
}

int FreeFinger() {
    int id = 0;
    auto down = [](int finger) {
        for (const auto& t : eng::Input::touches())
            if (t.fingerId == finger && t.phase != eng::TouchPhase::Ended &&
                t.phase != eng::TouchPhase::Canceled)
                return true;
        return false;
    };
    while (down(id)) ++id;
    return id;
}
}  // namespace

void RegisterWorkshopCommands() {
    auto* driver = eng::Runtime::Current().GetService<eng::AutomationDriver>();
    if (driver == nullptr) return;
    driver->Register("car", "car", [](const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 0, "car");
        CarForAssembling* car = WorkshopCar();
        if (car == nullptr) throw eng::AutomationError("there is no workshop car");
        a["car"] = car->gameObject()->GetName();
        a["mass"] = car->mass;
        a["motorPower"] = car->MotorPower;
        auto parts = nlohmann::ordered_json::array();
        parts.push_back(DescribePart(*car->CarBodyPart, ""));
        for (auto& group : car->PartGroups)
            for (auto& part : group->Parts) parts.push_back(DescribePart(*part, group->GroupName));
        a["parts"] = std::move(parts);
        auto stack = nlohmann::ordered_json::array();
        for (Part* part : car->unmountedPartsStack) stack.push_back(part->Name);
        a["removed"] = std::move(stack);
        if (auto* overview = Overview()) {
            a["areaView"] = overview->partGroupView;
            a["area"] = PartTypeName(overview->currentPartType);
            a["selected"] = overview->currentSelection != nullptr ? overview->currentSelection->Name : "";
        }
    });
    driver->Register(
        "tap-part", "tap-part NAME", [](const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
            c.ExpectArgs(1, 1, "tap-part NAME");
            CarForAssembling* car = WorkshopCar();
            if (car == nullptr) throw eng::AutomationError("there is no workshop car");
            const std::string& name = c.Arg(0, "NAME");
            Part* part = FindPart(*car, name);
            if (part == nullptr && car->CarBodyPart && car->CarBodyPart->Name == name)
                part = car->CarBodyPart.get();
            if (part == nullptr) throw eng::AutomationError("the car has no part named " + name);
            auto* go = part->gameobject.Get();
            auto* renderer = go != nullptr ? go->GetComponent<eng::MeshRenderer>() : nullptr;
            if (renderer == nullptr || !renderer->isShown())
                throw eng::AutomationError("part " + name + " is not shown");
            auto& scene = GlobalData::repairCarScene;
            auto* camera = scene && scene->garageCamera ? scene->garageCamera->cam.Get() : nullptr;
            if (camera == nullptr) throw eng::AutomationError("the workshop has no camera");
            eng::vec3 at = camera->WorldToScreenPoint(renderer->bounds().center);
            if (at.z <= 0) throw eng::AutomationError("part " + name + " is behind the camera");
            // Down, held one frame, up: the picking sees a press that began and ended at one point.
            eng::vec2 point(at.x, at.y);
            int finger = FreeFinger();
            auto& runtime = eng::Runtime::Current();
            eng::Input::InjectTouch(finger, eng::TouchPhase::Began, point);
            runtime.Iterate();
            runtime.Iterate();
            eng::Input::InjectTouch(finger, eng::TouchPhase::Ended, point);
            runtime.Iterate();
            runtime.Iterate();
            a["point"] = {point.x, point.y};
            a["frame"] = eng::Time::frameCount();
            if (auto* overview = Overview()) {
                a["areaView"] = overview->partGroupView;
                a["selected"] = overview->currentSelection != nullptr ? overview->currentSelection->Name : "";
            }
        });
}

}  // namespace Gameplay
