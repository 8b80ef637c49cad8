#pragma once
// The catalogue's areas, slots and variants, with lookups by part and slot name. The indices are
// built when the component is created; a name listed twice resolves to its later entry.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/economy/PartTypesGroup.h"

namespace Gameplay {

class PartsConfig final : public eng::Behaviour {
public:
    std::vector<PartTypesGroup> partGroups;

    void BuildIndices();

    // Null (and an error in the log) for a name the catalogue does not have.
    PartGroup* GetPartDetails(std::string_view partName) const;
    Part* GetPart(std::string_view partName) const;
    const PartTypesGroup* GetPartGroup(std::string_view groupName) const;
    // The first area of that type; throws for a type no area has.
    const std::string& GetPartGroupName(Part::PartType type) const;
    std::vector<Part*> GetAllParts() const;
    std::vector<const PartTypesGroup*> GetUnlockedPartGroups() const;
    std::vector<const PartTypesGroup*> GetNextToUnlockPartGroups() const;

    // The slots of every area whose Dependency names the slot, in catalogue order.
    const std::vector<const PartGroup*>& DependantsOf(std::string_view groupName) const;

protected:
    void Awake() override { BuildIndices(); }

private:
    std::unordered_map<std::string, PartGroup*> partNameToDetails;
    std::unordered_map<std::string, Part*> partNameToPart;
    std::unordered_map<std::string, const PartTypesGroup*> partGroupNameToPartGroup;
    std::unordered_map<std::string, std::vector<const PartGroup*>> dependants;
};

}  // namespace Gameplay
