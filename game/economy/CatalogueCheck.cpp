/*
 * Validates the catalogue in dependent stages and throws CatalogueError at the first broken rule.
 * Check tests the tools first, because the map from slots to tools built from them drives both the
 * slot rules and the depth rules; cars are then compared with the slots already accepted. Parts,
 * upgrades and jobs come from GameConfig's static handles, while cars and garages come from the
 * configuration passed in. CheckGarage is a separate entry for one garage scene.
 */
#include "game/economy/CatalogueCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/economy/EconomyInputs.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"

namespace Gameplay {

namespace {
// Because this does not return, the code after a failed test can use the value without an else
// branch.
[[noreturn]] void Fail(const std::string& message) {
    throw CatalogueError("Catalogue: " + message);
}

using ToolSet = std::set<std::string>;

// Which tools list each slot.
std::map<std::string, ToolSet> ToolsPerSlot(const UpgradesConfig& upgrades) {
    // A slot that no tool lists gets no entry, and the checks below read a missing entry as "needs
    // no tool".
    std::map<std::string, ToolSet> out;
    for (auto& handle : upgrades.toolsDetails)
        if (const Tool* tool = handle.Get())
            for (auto& group : tool->unlockedPartGroups) out[group].insert(tool->toolName);
    return out;
}

// std::includes needs sorted ranges, which std::set provides. An empty needed set is contained in
// any owned set, so such a slot is open from the start.
bool Unlocked(const ToolSet& needed, const ToolSet& owned) {
    return std::includes(owned.begin(), owned.end(), needed.begin(), needed.end());
}

void CheckSlots(const PartsConfig& parts, const std::map<std::string, ToolSet>& toolsOf) {
    // Buying the first of two listing tools would leave a job that previews the slot locked.
    for (auto& [group, tools] : toolsOf)
        if (tools.size() > 1) Fail("slot " + group + " is unlocked by more than one tool");
    // Both collections span all areas, so a slot or part name must be unique in the whole
    // catalogue, not just within its area. The raw pointers stay valid because the configuration
    // keeps owning the slots.
    std::map<std::string, const PartGroup*> slots;
    std::set<std::string> partNames;
    for (auto& area : parts.partGroups) {
        if (area.name.empty())
            Fail("an area of type " + std::string(PartTypeName(area.groupType)) + " has no name");
        if (area.parts.empty()) Fail("area " + area.name + " has no slots");
        for (auto& slot : area.parts) {
            if (slot->GroupName.empty()) Fail("area " + area.name + " has a slot without a name");
            if (!slots.emplace(slot->GroupName, slot.get()).second)
                Fail("slot " + slot->GroupName + " is listed twice");
            if (slot->Parts.empty()) Fail("slot " + slot->GroupName + " has no variants");
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values.
            if (!(slot->deliveryMultiplier > 0))
                Fail("slot " + slot->GroupName + " has a delivery multiplier <= 0");
            bool fitted = false;
            for (auto& part : slot->Parts) {
                if (part->Name.empty()) Fail("slot " + slot->GroupName + " has a variant without a name");
                if (!partNames.insert(part->Name).second) Fail("part " + part->Name + " is listed twice");
                if (CatalogueCheck::IsReservedKey(part->Name))
                    Fail("part " + part->Name + " takes a fixed store key as its name");
                if (part->Price <= 0) Fail("part " + part->Name + " has no price");
                if (part->Mass < 0) Fail("part " + part->Name + " has a negative mass");
                if (part->Health <= GameConfig::PART_NEEDS_FIXING_THRESHOLD)
                    Fail("part " + part->Name + " is not sound in the catalogue");
                // One active variant is enough, wherever it stands in the list; a variant without
                // an object does not count.
                fitted = fitted || (part->gameobject && part->gameobject->activeSelf());
            }
            if (!fitted) Fail("slot " + slot->GroupName + " has no fitted (active) variant");
        }
    }
    // Dependencies are followed only after all slots are collected, since a slot may be mounted on
    // one that is listed later.
    for (auto& [name, slot] : slots) {
        if (slot->Dependency.empty()) continue;
        if (!slots.count(slot->Dependency))
            Fail("slot " + name + " depends on " + slot->Dependency + ", which is no slot");
        // Following the dependencies must end at the body; a walk longer than the slot count loops.
        std::string at = name;
        // A chain without a loop among n slots has at most n - 1 links. If A and B depend on each
        // other, the count reaches 3 with 2 slots and the walk fails. The existence test after
        // each move protects the lookup in the next loop condition.
        for (std::size_t steps = 0; !slots.at(at)->Dependency.empty(); ++steps) {
            if (steps > slots.size()) Fail("slot " + name + " is in a dependency loop");
            at = slots.at(at)->Dependency;
            if (!slots.count(at)) Fail("slot " + at + " depends on a slot that does not exist");
        }
        // A slot must never be unlocked while something mounted on it stays locked, or the player
        // could be asked to reach a part they cannot take off: its tools include every dependant's.
        auto need = [&](const std::string& group) {
            auto it = toolsOf.find(group);
            return it == toolsOf.end() ? ToolSet{} : it->second;
        };
        // This walk needs no step limit, as the one above has shown that the chain ends. The tools
        // needed by the mounted slot must be a subset of those needed by every slot beneath it. If
        // a wheel needs tool T and the hub below it needs none, the hub fails; a wheel that needs
        // none passes on any hub.
        for (std::string mount = slot->Dependency; !mount.empty(); mount = slots.at(mount)->Dependency)
            if (!Unlocked(need(name), need(mount)))
                Fail("slot " + mount + " can be unlocked while " + name + ", mounted on it, stays locked");
    }
    // A tool set exists only because a tool was inserted into it, so taking its first element is
    // valid.
    for (auto& [group, tools] : toolsOf)
        if (!slots.count(group)) Fail("tool " + *tools.begin() + " unlocks " + group + ", which is no slot");
}

// Every depth that a job can ask for, for every set of owned tools, has an unlocked area above it.
void CheckDepths(const PartsConfig& parts, const UpgradesConfig& upgrades,
                 const std::map<std::string, ToolSet>& toolsOf, const IUpgradesBalance& balance,
                 int multiplier) {
    const auto& tools = upgrades.toolsDetails;
    // Each tool doubles the number of sets to try; 16 tools already mean 65536 passes. The limit
    // also keeps the shifts below well within an unsigned int.
    if (tools.size() > 16) Fail("more than 16 tools cannot be checked");
    // Each bit of the mask stands for one tool, so the loop covers every combination and not only
    // purchases in list order.
    for (unsigned mask = 0; mask < (1u << tools.size()); ++mask) {
        ToolSet owned;
        int lastOwned = 0;
        for (std::size_t i = 0; i < tools.size(); ++i)
            if (mask & (1u << i)) {
                owned.insert(tools[i]->toolName);
                // This is the 1-based position of the last owned tool, not the number owned:
                // owning the first and third tools gives 3, and owning none leaves 0.
                lastOwned = static_cast<int>(i) + 1;
            }
        float cap = balance.ToolDifficulty(lastOwned);
        // This must come before the cast to int further down, because converting NaN or infinity
        // to int is undefined.
        if (!std::isfinite(cap) || cap < 0)
            Fail("the difficulty cap of tool " + std::to_string(lastOwned) + " is not a finite value >= 0");
        // The locked job asks for 0.02 above the cap of the tools owned.
        float top = mask + 1 == (1u << tools.size()) ? cap : cap + 0.02f;
        // The cast drops the fraction before one is added. With a cap of 0.5 and a multiplier of
        // 10, a partial tool set gives 0.52 * 10 = 5.2, then 5, then a depth of 6.
        int maxDepth = static_cast<int>(top * static_cast<float>(multiplier)) + 1;
        float best = 0;
        std::string bestName;
        for (auto& area : parts.partGroups) {
            // One reachable slot is enough to open an area, even if its other slots stay locked.
            bool open = std::any_of(area.parts.begin(), area.parts.end(), [&](auto& slot) {
                auto it = toolsOf.find(slot->GroupName);
                return it == toolsOf.end() || Unlocked(it->second, owned);
            });
            if (open && area.depthSummarized > best) best = area.depthSummarized;
        }
        // The comparison is strict: for a depth of 6, an area whose depthSummarized is exactly 6
        // does not fit.
        if (!(best > static_cast<float>(maxDepth)))
            Fail("no unlocked area fits a job of depth " + std::to_string(maxDepth) + " with " +
                 std::to_string(owned.size()) + " tools owned (largest depthSummarized " +
                 std::to_string(best) + ")");
    }
}
}  // namespace

// Besides the fixed words, "garage" followed by digits only is reserved: "garage12" is refused as
// a name, while "garageDoor" is allowed.
bool CatalogueCheck::IsReservedKey(const std::string& name) {
    static const std::set<std::string> fixed = {"coins", "jobs.done", "car", "garage", "deliveries"};
    if (fixed.count(name)) return true;
    return name.rfind("garage", 0) == 0 && name.size() > 6 &&
           std::all_of(name.begin() + 6, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CatalogueCheck::Check(const GameConfig& config, const IUpgradesBalance& balance, int depthMultiplier) {
    const PartsConfig* parts = GameConfig::partsConfig.Get();
    const UpgradesConfig* upgrades = GameConfig::upgradesConfig.Get();
    const JobsConfig* jobs = GameConfig::jobsConfig.Get();
    if (parts == nullptr || upgrades == nullptr || jobs == nullptr)
        Fail("the game configuration lacks its parts, upgrades or jobs component");

    std::set<std::string> toolNames;
    // Missing tool handles are rejected here, which is what lets CheckDepths dereference each
    // entry without a test of its own.
    for (std::size_t i = 0; i < upgrades->toolsDetails.size(); ++i) {
        const Tool* tool = upgrades->toolsDetails[i].Get();
        if (tool == nullptr) Fail("tool " + std::to_string(i) + " is missing");
        if (tool->toolName.empty()) Fail("tool " + std::to_string(i) + " has no name");
        if (!toolNames.insert(tool->toolName).second) Fail("tool " + tool->toolName + " is listed twice");
        if (IsReservedKey(tool->toolName))
            Fail("tool " + tool->toolName + " takes a fixed store key as its name");
        if (tool->unlockedPartGroups.empty()) Fail("tool " + tool->toolName + " unlocks nothing");
    }
    auto toolsOf = ToolsPerSlot(*upgrades);
    CheckSlots(*parts, toolsOf);
    // Tool names and part names are each unique among themselves by now; this pass also keeps the
    // two groups apart.
    for (auto& area : parts->partGroups)
        for (auto& slot : area.parts)
            for (auto& part : slot->Parts)
                if (toolNames.count(part->Name)) Fail("part " + part->Name + " has the name of a tool");

    const PartTypesGroup* rearLeft = nullptr;
    // Only the first WheelRL area in catalogue order is examined. A suitable slot in a later area
    // of that type does not satisfy the rule, so reordering the areas can change the result.
    for (auto& area : parts->partGroups)
        if (area.groupType == Part::PartType::WheelRL) {
            rearLeft = &area;
            break;
        }
    if (rearLeft == nullptr) Fail("no area of type WheelRL for the tutorial job");
    if (std::none_of(rearLeft->parts.begin(), rearLeft->parts.end(),
                     [](auto& s) { return s->GroupName.find("Wheel") != std::string::npos; }))
        Fail("area " + rearLeft->name + " has no slot whose name contains \"Wheel\" for the tutorial job");

    if (jobs->customerPhotos.empty()) Fail("there are no customer photos");
    std::set<std::string> photoNames;
    for (auto& photo : jobs->customerPhotos)
        if (photo.name.empty() || !photoNames.insert(photo.name).second)
            Fail("customer photo '" + photo.name + "' is unnamed or listed twice");

    if (config.cars.empty()) Fail("there are no cars");
    for (auto& car : config.cars) {
        if (!car) Fail("a car entry is empty");
        if (!car->carTemplate) Fail("car " + car->name + " has no template");
        if (car->colorVariations.empty()) Fail("car " + car->name + " has no colour variations");
        // A car may carry just some of the catalogue's slots, so a dependency that is valid in the
        // catalogue must be looked up again among the car's own slots.
        for (auto& slot : car->partGroups) {
            if (parts->GetPartGroup(slot->GroupName) == nullptr)
                Fail("car " + car->name + " has slot " + slot->GroupName + ", which the catalogue lacks");
            if (!slot->Dependency.empty() &&
                std::none_of(car->partGroups.begin(), car->partGroups.end(),
                             [&](auto& s) { return s->GroupName == slot->Dependency; }))
                Fail("car " + car->name + " mounts " + slot->GroupName + " on " + slot->Dependency +
                     ", which the car lacks");
        }
    }
    if (config.garageDetails.empty()) Fail("there are no garages");
    // A multiplier of zero or less skips the depth check and leaves all the other rules in force.
    if (depthMultiplier > 0) CheckDepths(*parts, *upgrades, toolsOf, balance, depthMultiplier);
}

void CatalogueCheck::CheckGarage(const GarageConfig& garage, const GameConfig&,
                                 const std::string& sceneName) {
    const UpgradesConfig* upgrades = GameConfig::upgradesConfig.Get();
    if (!garage.carPivot) Fail("garage " + sceneName + " has no car pivot");
    if (!garage.cameraPivot) Fail("garage " + sceneName + " has no camera pivot");
    // Fewer props than tools is accepted. Without an upgrades component this comparison is skipped
    // instead of failing.
    if (upgrades != nullptr && garage.upgradesObjects.size() > upgrades->toolsDetails.size())
        Fail("garage " + sceneName + " shows more tool props than there are tools");
}

}  // namespace Gameplay
