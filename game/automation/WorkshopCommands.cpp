#include "game/automation/WorkshopCommands.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/automation/AutomationDriver.h"
#include "engine/automation/AutomationTouch.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiAutomation.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/minigame/CleanInput.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/workshop/CarForAssembling.h"
#include "game/workshop/RepairCarScene.h"
#include "game/workshop/camera/GarageCamera.h"
#include "game/workshop/camera/PlayerInput.h"

namespace game {

namespace {
using Gameplay::CarForAssembling;
using Gameplay::Part;

// How long tap-part lets the held camera come to rest, how far it turns it between tries, and how
// many taps it makes before it gives up.
constexpr float SETTLE_SECONDS = 3;
constexpr float SETTLED_DISTANCE = 0.002f;  // world units between the camera and its destination
constexpr float TURN_DEGREES = 45;
constexpr int TURNS = 8;  // once around the car
constexpr int TAPS = 3;
constexpr float UI_WAIT_SECONDS = 3;  // for a fade or a panel over the car to go

CarForAssembling* WorkshopCar() {
    auto& scene = Gameplay::GlobalData::repairCarScene;
    return scene ? scene->car.Get() : nullptr;
}

Common::Managers::StateMachineManager* Machine() {
    return Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
}

RepairCarOverviewState* Overview() {
    auto* machine = Machine();
    if (machine == nullptr) return nullptr;
    return dynamic_cast<RepairCarOverviewState*>(
        machine->GetStateInstance(Common::Managers::StateType::Of<RepairCarOverviewState>()));
}

nlohmann::ordered_json DescribePart(const Part& part, const std::string& slot) {
    nlohmann::ordered_json j;
    j["name"] = part.Name;
    j["slot"] = slot;
    j["area"] = Gameplay::PartTypeName(part.partType);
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
    if (car.CarBodyPart && car.CarBodyPart->Name == name) return car.CarBodyPart.get();
    return nullptr;
}

// The view tap-part aims in: the overview, its camera and its picking, the part's renderer.
struct Aim {
    RepairCarOverviewState& overview;
    Gameplay::GarageCamera& camera;
    eng::Camera& lens;
    Gameplay::PlayerInput& picking;
    eng::MeshRenderer& renderer;
    Part& part;
};

// Where a tap picks the part from this view, or why none does: the part hidden by the car, or the
// points that would pick it all lying under some other element of the screen.
struct AimResult {
    std::optional<eng::vec2> point;
    std::string coveredBy;     // the element over the part's points when only the screen's UI is in the way
    std::string hiddenBehind;  // the part a tap at the part's centre picks instead
};

// A finger on this point picks the part, and reaches the workshop's drag area on its way (no button or
// panel lies over it); `coveredBy` names what lies over it instead.
bool Picks(const Aim& aim, eng::vec2 p, std::string& coveredBy) {
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(eng::Screen::width()) ||
        p.y >= static_cast<float>(eng::Screen::height()))
        return false;
    if (aim.picking.PickAt({p, 0}) != &aim.part) return false;
    auto* drag = aim.overview.connector() != nullptr ? aim.overview.connector()->dragButton.Get() : nullptr;
    auto receiver = eng::UiAutomation::ReceiverAt(p);
    if (drag != nullptr && receiver && receiver->object.Get() == drag->gameObject()) return true;
    coveredBy = receiver ? receiver->path : "nothing that takes a touch";
    return false;
}

// As a player aims: of the points over the part's box on screen that pick it, the one nearest their
// middle. Its centre may be hidden (a wheel behind a door).
AimResult AimAt(const Aim& aim) {
    AimResult result;
    const eng::Bounds bounds = aim.renderer.bounds();
    eng::vec2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        eng::vec3 c =
            bounds.center +
            eng::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * bounds.extents;
        eng::vec3 s = aim.lens.WorldToScreenPoint(c);
        if (s.z <= 0) continue;
        low = glm::min(low, eng::vec2(s));
        high = glm::max(high, eng::vec2(s));
    }
    constexpr int STEPS = 16;
    std::vector<eng::vec2> hits;
    if (low.x <= high.x)
        for (int i = 1; i < STEPS; ++i)
            for (int j = 1; j < STEPS; ++j) {
                eng::vec2 p = low + (high - low) * eng::vec2(i, j) / float(STEPS);
                if (Picks(aim, p, result.coveredBy)) hits.push_back(p);
            }
    if (hits.empty()) {
        // A part too small for the grid may still be hit at its centre.
        const eng::vec3 centre = aim.lens.WorldToScreenPoint(bounds.center);
        if (centre.z > 0 && Picks(aim, eng::vec2(centre), result.coveredBy)) result.point = eng::vec2(centre);
        if (Part* other = centre.z > 0 ? aim.picking.PickAt(centre) : nullptr;
            other != nullptr && other != &aim.part)
            result.hiddenBehind = other->Name;
        return result;
    }
    eng::vec2 middle(0);
    for (auto& h : hits) middle += h / float(hits.size());
    result.point = *std::min_element(hits.begin(), hits.end(), [&](eng::vec2 x, eng::vec2 y) {
        return glm::length(x - middle) < glm::length(y - middle);
    });
    result.coveredBy.clear();
    return result;
}

// Runs frames until the camera has come to rest at its destination (a new area view glides there).
// At least one: the destination is worked out in the camera's own update, after a turn too.
void Settle(Gameplay::GarageCamera& camera) {
    const float until = eng::Time::realtimeSinceStartup() + SETTLE_SECONDS;
    do {
        eng::AutomationTouch::RunFrames(1);
        auto* controller = camera.cameraController.Get();
        if (controller == nullptr ||
            glm::length(controller->transform()->position() - camera.destPosition) < SETTLED_DISTANCE)
            return;
    } while (eng::Time::realtimeSinceStartup() < until);
}

// Holds the camera's own turn for as long as tap-part aims and taps.
class HeldCamera {
public:
    explicit HeldCamera(Gameplay::GarageCamera& camera) : camera(camera) { camera.autoRotationHeld = true; }
    ~HeldCamera() { camera.autoRotationHeld = false; }
    HeldCamera(const HeldCamera&) = delete;
    HeldCamera& operator=(const HeldCamera&) = delete;

private:
    Gameplay::GarageCamera& camera;
};

// What a tap on the part does: in the whole-car view it opens the part's area (the body is picked
// where it stands), in an area view it selects the part.
bool TapTook(const RepairCarOverviewState& overview, const Part& part, bool opensArea) {
    return opensArea ? overview.partGroupView : overview.currentSelection == &part;
}
}  // namespace

void WorkshopCommands::Car(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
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
        a["area"] = Gameplay::PartTypeName(overview->currentPartType);
        a["selected"] = overview->currentSelection != nullptr ? overview->currentSelection->Name : "";
    }
}

// A tap as a player makes it, without tuned waits: the camera's own turn is held, the view comes to
// rest, and the tap goes where the part can be picked; when it cannot be from here the camera is
// turned around the car until it can. The answer says which area is open and which part selected.
void WorkshopCommands::TapPart(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(1, 1, "tap-part NAME");
    CarForAssembling* car = WorkshopCar();
    if (car == nullptr) throw eng::AutomationError("there is no workshop car");
    const std::string& name = c.Arg(0, "NAME");
    Part* part = FindPart(*car, name);
    if (part == nullptr) throw eng::AutomationError("the car has no part named " + name);
    auto* go = part->gameobject.Get();
    auto* renderer = go != nullptr ? go->GetComponent<eng::MeshRenderer>() : nullptr;
    if (renderer == nullptr || !renderer->isShown())
        throw eng::AutomationError("part " + name + " is not shown");
    auto* overview = Overview();
    auto* machine = Machine();
    if (overview == nullptr || machine == nullptr || machine->current() != overview)
        throw eng::AutomationError("the repair overview is not the current screen");
    auto& scene = Gameplay::GlobalData::repairCarScene;
    auto* camera = scene ? scene->garageCamera.get() : nullptr;
    auto* lens = camera != nullptr ? camera->cam.Get() : nullptr;
    auto* picking = lens != nullptr ? lens->GetComponentInParent<Gameplay::PlayerInput>() : nullptr;
    if (camera == nullptr || lens == nullptr || picking == nullptr)
        throw eng::AutomationError("the workshop has no camera");

    const Aim aim{*overview, *camera, *lens, *picking, *renderer, *part};
    const bool opensArea = !overview->partGroupView && part->partType != Part::PartType::Body;
    const float startAngle = camera->currentYAngle;
    HeldCamera held(*camera);
    int taps = 0, turns = 0;
    const float waitForUiUntil = eng::Time::realtimeSinceStartup() + UI_WAIT_SECONDS;
    AimResult aimed;
    std::string hiddenBehind;  // as seen from where the camera stood
    bool lookedAgain = false;
    while (taps < TAPS && turns < TURNS) {
        Settle(*camera);
        aimed = AimAt(aim);
        if (turns == 0) hiddenBehind = aimed.hiddenBehind;
        if (!aimed.point && !aimed.coveredBy.empty() && eng::Time::realtimeSinceStartup() < waitForUiUntil) {
            eng::AutomationTouch::RunFrames(5);
            continue;
        }
        if (!aimed.point && !lookedAgain) {
            // A car that came in this frame is not in the physics world's picture yet.
            eng::AutomationTouch::RunFrames(5);
            lookedAgain = true;
            continue;
        }
        if (!aimed.point) {
            camera->currentYAngle += TURN_DEGREES;
            ++turns;
            continue;
        }
        // Down, held one frame, up: the picking sees a press that began and ended at one point.
        eng::AutomationTouch::Tap(*aimed.point, 2, 2);
        ++taps;
        if (TapTook(*overview, *part, opensArea)) break;
    }
    const std::optional<eng::vec2> point = aimed.point;
    if (!point || !TapTook(*overview, *part, opensArea)) {
        camera->currentYAngle = startAngle;
        if (point) throw eng::AutomationError("taps on part " + name + " did not pick it");
        if (!aimed.coveredBy.empty())
            throw eng::AutomationError("part " + name + " lies under " + aimed.coveredBy);
        if (!hiddenBehind.empty())
            throw eng::AutomationError("part " + name + " is hidden behind " + hiddenBehind +
                                       " from every side");
        throw eng::AutomationError("part " + name + " is hidden by the car from every side");
    }
    a["point"] = {point->x, point->y};
    a["frame"] = eng::Time::frameCount();
    a["areaView"] = overview->partGroupView;
    a["area"] = Gameplay::PartTypeName(overview->currentPartType);
    a["selected"] = overview->currentSelection != nullptr ? overview->currentSelection->Name : "";
    a["turned"] = static_cast<float>(turns) * TURN_DEGREES;
}

// The hand repair in progress: the part, the share of its vertices rubbed clean, and the screen box
// their stored positions span (where a finger has to go).
void WorkshopCommands::Minigame(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 0, "minigame");
    auto* machine = Machine();
    auto* minigame = machine != nullptr ? dynamic_cast<FixPartMinigameState*>(machine->current()) : nullptr;
    if (minigame == nullptr) throw eng::AutomationError("the hand repair is not the current screen");
    auto* part = minigame->startParameter ? minigame->startParameter->part : nullptr;
    a["part"] = part != nullptr ? part->Name : "";
    a["clean"] = minigame->CleanShare();
    a["ending"] = minigame->isEnding;
    auto* input = minigame->playerInput.Get();
    if (input == nullptr || input->vertexToScreenSpace.empty()) {
        a["rect"] = nullptr;
        return;
    }
    eng::vec2 low(1e9f), high(-1e9f);
    for (const auto& v : input->vertexToScreenSpace) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    a["rect"] = {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace game
