/*
 * Registers three automation commands that read the workshop car, tap one of its parts and report
 * on the hand repair. Each looks its objects up again when it runs, so no pointer is kept across
 * screen changes, and it either fills the reply JSON or throws an AutomationError. The tap first
 * searches for a screen point that really picks the part, then injects a touch and runs the frames
 * itself, so its reply is read after the touch has been handled.
 */
#include "game/screens/workshop/WorkshopCommands.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/minigame/CleanInput.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/RepairCarScene.h"
#include "game/workshop/camera/PlayerInput.h"

namespace Gameplay {

namespace {
// Null before a repair scene exists or when its car is gone; the commands turn that into an error.
CarForAssembling* WorkshopCar() {
    auto& scene = GlobalData::repairCarScene;
    return scene ? scene->car.Get() : nullptr;
}

// Looks the state up by its type rather than through current(), so a non-null result does not
// prove that the overview is the screen in front. On null the callers leave their view fields out
// of the reply.
RepairCarOverviewState* Overview() {
    auto* machine = Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
    if (machine == nullptr) return nullptr;
    return dynamic_cast<RepairCarOverviewState*>(
        machine->GetStateInstance(Common::Managers::StateType::Of<RepairCarOverviewState>()));
}

// The slot comes from the caller because the body belongs to no group and is listed with an empty
// one.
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

// Exact, case-sensitive match; with duplicate names the first in group order wins. tap-part tests
// the body separately when this finds nothing.
Part* FindPart(CarForAssembling& car, const std::string& name) {
    for (auto& group : car.PartGroups)
        for (auto& part : group->Parts)
            if (part->Name == name) return part.get();
    return nullptr;
}

// Where a tap picks the part, as a player aims: of the points over the part's box on screen that pick
// it, the one nearest their middle; none when the part is covered from this view. Its centre may be
// covered (a wheel behind a door), and a tap at the edge of a small part can miss it once the turning
// camera has moved on by the end of the touch.
std::optional<eng::vec2> AimAt(PlayerInput& picking, eng::Camera& camera, const eng::Bounds& bounds,
                               const Part* part) {
    // Starts inside out, so the first projected corner replaces both ends.
    eng::vec2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose the signs: corner 5 (binary 101) is +x, -y,
        // +z.
        eng::vec3 c =
            bounds.center +
            eng::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * bounds.extents;
        eng::vec3 s = camera.WorldToScreenPoint(c);
        // A corner behind the camera projects to a misleading place and would distort the box.
        if (s.z <= 0) continue;
        low = glm::min(low, eng::vec2(s));
        high = glm::max(high, eng::vec2(s));
    }
    // Gives 15 x 15 points strictly inside the box. A box 160 pixels wide from x = 0 is tried at
    // 10, 20 ... 150.
    constexpr int STEPS = 16;
    std::vector<eng::vec2> hits;
    for (int i = 1; i < STEPS; ++i)
        for (int j = 1; j < STEPS; ++j) {
            eng::vec2 p = low + (high - low) * eng::vec2(i, j) / float(STEPS);
            // A finger cannot touch outside the screen; width and height themselves are already
            // outside.
            if (p.x < 0 || p.y < 0 || p.x >= eng::Screen::width() || p.y >= eng::Screen::height()) continue;
            // Asks the picking itself, so a point where another part lies in front counts as a
            // miss.
            if (picking.PickAt({p, 0}) == part) hits.push_back(p);
        }
    if (hits.empty()) {
        // A part too small for the grid may still be hit at its centre.
        const eng::vec3 centre = camera.WorldToScreenPoint(bounds.center);
        if (picking.PickAt({centre.x, centre.y, 0}) == part) return eng::vec2(centre);
        return std::nullopt;
    }
    // The mean of the hits may itself be covered, for example when they surround a hole, so the
    // nearest real hit is returned instead. Hits at x = 10, 20 and 90 on one row have their middle
    // at 40, and the one at 20 wins.
    eng::vec2 middle(0);
    for (auto& h : hits) middle += h / float(hits.size());
    return *std::min_element(hits.begin(), hits.end(), [&](eng::vec2 x, eng::vec2 y) {
        return glm::length(x - middle) < glm::length(y - middle);
    });
}

// The lowest finger id without a touch still down, so the injected tap does not mix with a touch
// in progress. With fingers 0 and 1 down it gives 2; an ended or cancelled touch frees its id.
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
    // Without an automation driver nothing is registered.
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
        // These three fields are present only when the overview state is found; an empty
        // "selected" means that no part is selected.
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
            // A part that is not drawn has no place on screen to tap, so this is refused before
            // its bounds are used.
            if (renderer == nullptr || !renderer->isShown())
                throw eng::AutomationError("part " + name + " is not shown");
            auto& scene = GlobalData::repairCarScene;
            auto* camera = scene && scene->garageCamera ? scene->garageCamera->cam.Get() : nullptr;
            if (camera == nullptr) throw eng::AutomationError("the workshop has no camera");
            const eng::Bounds bounds = renderer->bounds();
            eng::vec3 at = camera->WorldToScreenPoint(bounds.center);
            // A point behind the camera still yields an x and y, so the depth has to be checked
            // before they are used.
            if (at.z <= 0) throw eng::AutomationError("part " + name + " is behind the camera");
            eng::vec2 point(at.x, at.y);
            // Without a PlayerInput on the camera or above it, the tap goes to the projected
            // centre with no test for cover.
            if (auto* picking = camera->GetComponentInParent<PlayerInput>()) {
                auto aim = AimAt(*picking, *camera, bounds, part);
                if (!aim) throw eng::AutomationError("part " + name + " is covered from this view");
                point = *aim;
            }
            // Down, held one frame, up: the picking sees a press that began and ended at one point.
            int finger = FreeFinger();
            // Runs four frames from within the command, two after the press and two after the
            // release. The overview is looked up only afterwards, since the tap may change its
            // selection or view.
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

    // The hand repair in progress: the part, the share of its vertices rubbed clean, and the screen
    // box their stored positions span (where a finger has to go).
    driver->Register("minigame", "minigame", [](const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 0, "minigame");
        auto* machine = Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
        // Here the state must be the current one, unlike in Overview(): the cast gives null for
        // another screen.
        auto* minigame =
            machine != nullptr ? dynamic_cast<FixPartMinigameState*>(machine->current()) : nullptr;
        if (minigame == nullptr) throw eng::AutomationError("the hand repair is not the current screen");
        auto* part = minigame->startParameter ? minigame->startParameter->part : nullptr;
        a["part"] = part != nullptr ? part->Name : "";
        a["clean"] = minigame->CleanShare();
        a["ending"] = minigame->isEnding;
        auto* input = minigame->playerInput.Get();
        // With no stored positions the box below would stay inside out, so the rectangle is
        // reported as null.
        if (input == nullptr || input->vertexToScreenSpace.empty()) {
            a["rect"] = nullptr;
            return;
        }
        eng::vec2 low(1e9f), high(-1e9f);
        for (const auto& v : input->vertexToScreenSpace) {
            low = glm::min(low, v);
            high = glm::max(high, v);
        }
        // Left, low y, width, height: positions spanning (100, 200) to (300, 260) give [100, 200,
        // 200, 60].
        a["rect"] = {low.x, low.y, high.x - low.x, high.y - low.y};
    });
}

}  // namespace Gameplay
