/*
 * Indexes the tree of areas, slots and variants by name and answers the name lookups from those
 * maps, while the listing, type and unlock queries walk the tree itself. The maps hold raw
 * pointers into partGroups, so BuildIndices has to run after the catalogue is filled and again
 * after its structure changes. The unlock queries join the catalogue with the tool rules reached
 * through GameConfig.
 */
#include "game/economy/PartsConfig.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/economy/GameConfig.h"
#include "game/economy/UpgradesConfig.h"

namespace Gameplay {

void PartsConfig::BuildIndices() {
    // Starting from empty maps lets this run again; otherwise dependants would collect each slot
    // twice.
    partNameToDetails.clear();
    partNameToPart.clear();
    partGroupNameToPartGroup.clear();
    dependants.clear();
    for (auto& area : partGroups)
        for (auto& slot : area.parts) {
            for (auto& part : slot->Parts) {
                partNameToDetails[part->Name] = slot.get();
                partNameToPart[part->Name] = part.get();
                // This is the address of a vector element, so adding or moving areas afterwards
                // invalidates it. Being inside the loop over parts, it enters a slot only if the
                // slot has at least one variant.
                partGroupNameToPartGroup[slot->GroupName] = &area;
            }
            // Keyed by the slot that is mounted on, which gives DependantsOf the reverse direction
            // without a scan.
            if (!slot->Dependency.empty()) dependants[slot->Dependency].push_back(slot.get());
        }
}

PartGroup* PartsConfig::GetPartDetails(std::string_view partName) const {
    if (auto it = partNameToDetails.find(std::string(partName)); it != partNameToDetails.end())
        return it->second;
    eng::Log::Error("Couldn't find part: " + std::string(partName));
    return nullptr;
}

Part* PartsConfig::GetPart(std::string_view partName) const {
    if (auto it = partNameToPart.find(std::string(partName)); it != partNameToPart.end()) return it->second;
    eng::Log::Error("Couldn't find part: " + std::string(partName));
    return nullptr;
}

const PartTypesGroup* PartsConfig::GetPartGroup(std::string_view groupName) const {
    if (auto it = partGroupNameToPartGroup.find(std::string(groupName)); it != partGroupNameToPartGroup.end())
        return it->second;
    eng::Log::Error("Couldn't find part: " + std::string(groupName));
    return nullptr;
}

const std::string& PartsConfig::GetPartGroupName(Part::PartType type) const {
    for (auto& area : partGroups)
        if (area.groupType == type) return area.name;
    throw std::out_of_range(std::string("No part group of type ") + PartTypeName(type));
}

std::vector<Part*> PartsConfig::GetAllParts() const {
    std::vector<Part*> out;
    for (auto& area : partGroups)
        for (auto& slot : area.parts)
            for (auto& part : slot->Parts) out.push_back(part.get());
    return out;
}

std::vector<const PartTypesGroup*> PartsConfig::GetUnlockedPartGroups() const {
    std::vector<const PartTypesGroup*> out;
    // Without an upgrades config every slot counts as unlocked, so each area with at least one
    // slot is returned.
    const UpgradesConfig* upgrades = GameConfig::upgradesConfig.Get();
    for (auto& area : partGroups)
        for (auto& slot : area.parts)
            if (upgrades == nullptr || upgrades->IsPartUnlocked(slot->GroupName)) {
                out.push_back(&area);
                // One unlocked slot is enough; leaving the inner loop keeps the area from being
                // listed twice.
                break;
            }
    return out;
}

std::vector<const PartTypesGroup*> PartsConfig::GetNextToUnlockPartGroups() const {
    std::vector<const PartTypesGroup*> out;
    const UpgradesConfig* upgrades = GameConfig::upgradesConfig.Get();
    // A missing config gives an empty list here, the opposite of GetUnlockedPartGroups.
    if (upgrades == nullptr) return out;
    for (auto& area : partGroups)
        for (auto& slot : area.parts)
            if (upgrades->IsPartNextToBeUnlocked(slot->GroupName)) {
                out.push_back(&area);
                break;
            }
    return out;
}

const std::vector<const PartGroup*>& PartsConfig::DependantsOf(std::string_view groupName) const {
    // Gives the returned reference something lasting to refer to when nothing is mounted on the
    // slot. That is an ordinary case, so it is not logged.
    static const std::vector<const PartGroup*> none;
    auto it = dependants.find(std::string(groupName));
    return it == dependants.end() ? none : it->second;
}

}  // namespace Gameplay
