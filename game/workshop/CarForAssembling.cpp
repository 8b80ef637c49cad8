/*
 * Builds the assembly model of a car in Awake and then takes parts off, puts them back and swings
 * doors. A part counts as fitted when its scene object is active, and the transform hierarchy
 * records what is mounted on what, so these two carry the state that the queries, the mass and the
 * motor power are read from. UnmountPart and MountLastUnmountedPart work as a pair through the
 * stack. Neither updates mass or motor power; CalculateMass and CalculateMotorPower have to be
 * called for that.
 */
#include "game/workshop/CarForAssembling.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/workshop/CarPart.h"

namespace Gameplay {

namespace {
using Type = InteractionMenu::InteractionType;

// Gives an empty list when the object or its renderer is missing. The entries point to the
// renderer's own materials, not to copies.
std::vector<std::shared_ptr<eng::Material>> RendererMaterials(eng::GameObject* go) {
    if (go == nullptr) return {};
    auto* renderer = go->GetComponent<eng::MeshRenderer>();
    return renderer != nullptr ? renderer->sharedMaterials() : std::vector<std::shared_ptr<eng::Material>>{};
}

// A convex collider shaped like the object's own mesh, so that taps and the visibility ray see it.
eng::MeshCollider* ConvexColliderFor(eng::GameObject* go) {
    auto* collider = go->AddComponent<eng::MeshCollider>();
    if (auto* filter = go->GetComponent<eng::MeshFilter>(); filter != nullptr && filter->mesh())
        collider->SetMesh(filter->mesh()->vertices(), filter->mesh()->triangles());
    collider->SetConvex(true);
    return collider;
}

// Blends two rotations linearly and normalises the result. A quaternion and its negative are the
// same rotation, so b is negated when the dot product is negative, to turn the shorter way round.
eng::quat Nlerp(const eng::quat& a, const eng::quat& b, float t) {
    eng::quat to = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(a * (1 - t) + to * t);
}
}  // namespace

// The order of the passes matters: default poses first, then body and parts, then mounting, and
// the sums last, since they count only what is shown.
void CarForAssembling::Awake() {
    rigidBody = GetComponent<eng::Rigidbody>();
    for (auto& group : PartGroups)
        for (auto& part : group->Parts) {
            auto* go = part->gameobject.Get();
            if (go == nullptr)
                throw std::runtime_error("Car " + gameObject()->GetName() + ": part " + part->Name +
                                         " has no scene object");
            // Recorded before any part is hung under another, so that these stay the authored
            // parent and pose. UnmountPart returns a part to this parent, and doors swing from
            // this rotation.
            part->DefaultParent = go->transform()->parent();
            part->DefaultRotation = go->transform()->localRotation();
            part->DefaultPosition = go->transform()->localPosition();
        }
    PartsList.clear();
    unmountedPartsStack.clear();
    PrepareBody();
    for (auto& group : PartGroups) {
        // The first part of each slot starts fitted; PreparePart hides the others.
        bool fitted = true;
        for (auto& part : group->Parts) {
            if (!part->gameobject) continue;
            PreparePart(*part, *group, fitted);
            fitted = false;
        }
    }
    // Needs every slot prepared, because a slot may be mounted on one that comes later in the
    // list.
    for (auto& group : PartGroups)
        if (!group->Dependency.empty())
            if (Part* shown = ShownPart(*group)) AttachToDependency(*shown);
    CalculateMass();
    CalculateMotorPower();
}

// Makes the body an entry like any part, with the chassis as its object but no slot, so the mass
// sum and the part markers cover it too.
void CarForAssembling::PrepareBody() {
    if (!CarBodyPart) CarBodyPart = std::make_shared<Part>();
    Part& body = *CarBodyPart;
    body.gameobject = CarChassis;
    body.partType = Part::PartType::Body;
    body.materials = RendererMaterials(CarChassis.Get());
    if (auto* colliderObject = CarCollider.Get()) {
        eng::Collider* collider = colliderObject->GetComponent<eng::MeshCollider>();
        if (collider == nullptr) {
            auto* added = colliderObject->AddComponent<eng::MeshCollider>();
            added->SetConvex(true);
            // Only a collider added here is switched off; one that was authored keeps its state.
            added->SetEnabled(false);
            collider = added;
        }
        body.collider = collider;
        auto* marker = colliderObject->GetComponent<CarPart>();
        if (marker == nullptr) {
            marker = colliderObject->AddComponent<CarPart>();
            marker->part = &body;
        }
        body.carPartScript = marker;
    }
    // Must run before any PreparePart call to keep the body first in the list.
    PartsList.push_back(&body);
}

// Sorts a part into its area, links it with its slot, collider and marker, and shows or hides its
// object. The part must have an object.
void CarForAssembling::PreparePart(Part& part, PartGroup& group, bool fitted) {
    auto* go = part.gameobject.Get();
    part.partType = Part::PartType::None;
    // The first area whose parent is the object itself or one of its ancestors wins, so the order
    // of the areas decides where they nest.
    for (auto& area : carPartTypes)
        if (auto* parent = area.parent.Get();
            parent != nullptr && (go == parent || go->transform()->IsChildOf(parent->transform()))) {
            part.partType = area.partType;
            break;
        }
    if (part.partType == Part::PartType::None)
        throw std::runtime_error("Car " + gameObject()->GetName() + ": part " + part.Name +
                                 " lies outside every area");
    part.partGroup = &group;
    part.materials = RendererMaterials(go);
    PartsList.push_back(&part);
    eng::Collider* collider = go->GetComponent<eng::MeshCollider>();
    if (collider == nullptr) collider = ConvexColliderFor(go);
    part.collider = collider;
    auto* marker = go->GetComponent<CarPart>();
    // The marker leads from a scene object back to its part; PartHasChildren relies on it to
    // recognise mounted parts.
    if (marker == nullptr) {
        marker = go->AddComponent<CarPart>();
        marker->partGroup = &group;
        marker->part = &part;
    }
    part.carPartScript = marker;
    go->SetActive(fitted);
}

// Looks up whichever variant of the base slot is shown now and makes it the parent. Throws when
// that slot is unknown or has nothing fitted.
void CarForAssembling::AttachToDependency(Part& part) {
    PartGroup* base = part.partGroup != nullptr ? FindGroup(part.partGroup->Dependency) : nullptr;
    Part* holder = base != nullptr ? ShownPart(*base) : nullptr;
    if (holder == nullptr)
        throw std::runtime_error("Car " + gameObject()->GetName() + ": slot " + part.partGroup->GroupName +
                                 " is mounted on " + part.partGroup->Dependency +
                                 ", which has no fitted part");
    part.gameobject->transform()->SetParent(holder->gameobject->transform(), true);
}

bool CarForAssembling::IsShown(const Part& part) {
    auto* go = part.gameobject.Get();
    return go != nullptr && go->activeSelf();
}

Part* CarForAssembling::ShownPart(const PartGroup& group) const {
    for (auto& part : group.Parts)
        if (IsShown(*part)) return part.get();
    return nullptr;
}

PartGroup* CarForAssembling::FindGroup(std::string_view groupName) const {
    for (auto& group : PartGroups)
        if (group->GroupName == groupName) return group.get();
    return nullptr;
}

Part* CarForAssembling::FindPartByObject(const eng::GameObject* object) const {
    // Without this test a null object would match the first part that has no scene object.
    if (object == nullptr) return nullptr;
    for (auto& group : PartGroups)
        for (auto& part : group->Parts)
            if (part->gameobject.Get() == object) return part.get();
    return nullptr;
}

// Looks at direct children only and stops at the first one with a marker, so dependentPart names
// one blocking part even if several are mounted. It is reset to null first, so it never keeps an
// old value.
bool CarForAssembling::PartHasChildren(const Part& part, Part** dependentPart) const {
    if (dependentPart != nullptr) *dependentPart = nullptr;
    auto* go = part.gameobject.Get();
    if (go == nullptr) return false;
    for (auto* child : go->transform()->children())
        if (auto* marker = child->gameObject()->GetComponent<CarPart>()) {
            if (dependentPart != nullptr) *dependentPart = marker->part;
            return true;
        }
    return false;
}

bool CarForAssembling::CanUnmountPart(const Part& part, Part** dependentPart) const {
    return !PartHasChildren(part, dependentPart);
}

// Does not check whether something is still mounted on the part; callers ask CanUnmountPart first.
// A part of the Opening kind stays on the car and only changes between open and closed.
void CarForAssembling::UnmountPart(Part* part) {
    if (part->interactionMenu.interactionType == Type::Opening) {
        if (part->interactionMenu.Opened)
            ClosePart(part);
        else
            OpenPart(part);
    } else if (auto* go = part->gameobject.Get()) {
        go->SetActive(false);
        // Leaves the holder, so that the holder no longer counts this part among its children and
        // can come off next.
        go->transform()->SetParent(part->DefaultParent.Get(), true);
        part->interactionMenu.Opened = false;
        if (auto* sound = ScrewDriverSound.Get()) sound->Play();
    }
    // Doors are stacked as well, so one removal is always one entry to undo.
    unmountedPartsStack.push_back(part);
}

// Undoing in reverse keeps holders ahead of what hangs on them: with B mounted on A, B comes off
// first and A second, so A returns first and B finds its holder shown.
Part* CarForAssembling::MountLastUnmountedPart() {
    Part* part = unmountedPartsStack.back();
    unmountedPartsStack.pop_back();
    if (part->interactionMenu.interactionType != Type::Opening) {
        if (auto* go = part->gameobject.Get()) {
            go->SetActive(true);
            if (part->partGroup != nullptr && !part->partGroup->Dependency.empty()) AttachToDependency(*part);
        }
    } else if (part->interactionMenu.Opened) {
        // A door that is not open at this moment is left as it is.
        ClosePart(part);
    }
    return part;
}

// Sums afresh from BaseCarMass, so repeated calls do not add up. The body's own Mass counts on top
// while the chassis is active.
void CarForAssembling::CalculateMass() {
    int total = BaseCarMass;
    for (Part* part : PartsList)
        if (IsShown(*part)) total += part->Mass;
    mass = total;
    if (auto* body = rigidBody.Get()) body->SetMass(static_cast<float>(total));
}

// Only shown parts of the AddMotorPower kind contribute; with none fitted the result is 0.
void CarForAssembling::CalculateMotorPower() {
    float power = 0;
    for (Part* part : PartsList)
        if (IsShown(*part) && part->interactionMenu.interactionType == Type::AddMotorPower)
            power += part->interactionMenu.MotorPowerAddingValue;
    MotorPower = power;
}

void CarForAssembling::OpenPart(Part* part) {
    StartCoroutine(OpenPartTask(part));
}

void CarForAssembling::ClosePart(Part* part) {
    StartCoroutine(ClosePartTask(part));
}

// Turns the door from its default rotation by OpeningAngle. Opened becomes true only after the
// last frame, so it still reads false during the movement.
eng::Task CarForAssembling::OpenPartTask(Part* part) {
    auto& menu = part->interactionMenu;
    // A request made while the door is moving is dropped, not queued; otherwise two tasks would
    // set the rotation in turn.
    if (menu.Opening || menu.Closing) co_return;
    menu.Opening = true;
    if (auto* sound = DoorOpenSound.Get()) sound->Play();
    eng::quat closed = part->DefaultRotation;
    eng::quat open = closed * eng::Euler(menu.OpeningAngle);
    auto* go = part->gameobject.Get();
    // Counted in whole steps so that the 20 frames are exact whatever the float sum would give.
    for (int step = 0; step * OPENING_STEP < 1 - 1e-6f; ++step) {
        if (go != nullptr) go->transform()->SetLocalRotation(Nlerp(closed, open, step * OPENING_STEP));
        co_await eng::NextFrame{};
    }
    // The loop ends with step 19, at 0.95 of the way, so the final pose is set here exactly.
    if (go != nullptr) go->transform()->SetLocalRotation(open);
    menu.Opened = true;
    menu.Opening = false;
}

// The reverse of OpenPartTask, sharing its guard. The sound comes at the end, when the door is
// shut, and Opened stays true until then.
eng::Task CarForAssembling::ClosePartTask(Part* part) {
    auto& menu = part->interactionMenu;
    if (menu.Opening || menu.Closing) co_return;
    menu.Closing = true;
    eng::quat closed = part->DefaultRotation;
    eng::quat open = closed * eng::Euler(menu.OpeningAngle);
    auto* go = part->gameobject.Get();
    for (int step = 0; step * OPENING_STEP < 1 - 1e-6f; ++step) {
        if (go != nullptr) go->transform()->SetLocalRotation(Nlerp(open, closed, step * OPENING_STEP));
        co_await eng::NextFrame{};
    }
    if (go != nullptr) go->transform()->SetLocalRotation(closed);
    if (auto* sound = DoorCloseSound.Get()) sound->Play();
    menu.Opened = false;
    menu.Closing = false;
}

}  // namespace Gameplay
