#pragma once
// The car that comes apart part by part: its areas, slots, body entry and paint jobs as the car
// template authors them, and the assembly model built from them when the car is created. Exactly one
// variant of each slot is fitted; a part comes off only once nothing mounted on it is left; doors open
// and close over 20 frames instead of coming off; every removal is stacked and undone last first.
// Used by the workshop (RepairCarScene and the overview) and the test drive (mass, motor power).
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/CarColorVariation.h"
#include "game/economy/CarPartTypes.h"
#include "game/economy/PartGroup.h"

namespace Gameplay {

class CarForAssembling : public eng::Behaviour {
public:
    enum class Drivetrain { FWD = 0, RWD = 1, AWD = 2 };
    static constexpr float OPENING_STEP = 0.05f;  // of the way per frame: 20 frames a movement

    // Authored.
    std::vector<CarPartTypes> carPartTypes;
    std::vector<std::shared_ptr<PartGroup>> PartGroups;
    std::shared_ptr<Part> CarBodyPart;
    eng::Handle<eng::GameObject> CarChassis;
    eng::Handle<eng::GameObject> CarCollider;
    std::vector<CarColorVariation> colorVariations;
    int BaseCarMass = 0;
    Drivetrain drivetrain = Drivetrain::FWD;  // descriptive only
    eng::Handle<eng::AudioSource> DoorOpenSound;
    eng::Handle<eng::AudioSource> DoorCloseSound;
    eng::Handle<eng::AudioSource> ScrewDriverSound;

    // Run time.
    std::vector<Part*> PartsList;            // the body first, then every part with an object, in slot order
    std::vector<Part*> unmountedPartsStack;  // most recent last
    eng::Handle<eng::Rigidbody> rigidBody;
    float MotorPower = 0;
    int mass = 0;  // what CalculateMass gave the body, kept also for a car without one

    bool CanUnmountPart(const Part& part, Part** dependentPart = nullptr) const;
    bool PartHasChildren(const Part& part, Part** dependentPart = nullptr) const;
    void UnmountPart(Part* part);
    // Only with a non-empty stack.
    Part* MountLastUnmountedPart();
    void CalculateMass();
    void CalculateMotorPower();
    void OpenPart(Part* part);
    void ClosePart(Part* part);

    // The shown part of a slot, or null; the slot by name, or null.
    Part* ShownPart(const PartGroup& group) const;
    PartGroup* FindGroup(std::string_view groupName) const;
    // The part whose scene object is `object`, searching every slot in order.
    Part* FindPartByObject(const eng::GameObject* object) const;
    static bool IsShown(const Part& part);

protected:
    void Awake() override;

private:
    void PrepareBody();
    void PreparePart(Part& part, PartGroup& group, bool fitted);
    // Hangs a shown part under the shown part of the slot it is mounted on.
    void AttachToDependency(Part& part);
    eng::Task OpenPartTask(Part* part);
    eng::Task ClosePartTask(Part* part);
};

}  // namespace Gameplay
