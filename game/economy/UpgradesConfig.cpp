/*
 * Derives the unlock rules from the order of toolsDetails and from the owned count that the
 * player's progress reports for each tool name. Results are worked out afresh on each call, with
 * no state kept here besides the list. Handles that yield null are passed over by the searches.
 * Balance values are requested by one-based position in the list, with 0 when there is no matching
 * tool.
 */
#include "game/economy/UpgradesConfig.h"

#include <algorithm>

#include "game/economy/EconomyInputs.h"

namespace Gameplay {

namespace {
bool Lists(const Tool& tool, std::string_view groupName) {
    return std::find(tool.unlockedPartGroups.begin(), tool.unlockedPartGroups.end(), groupName) !=
           tool.unlockedPartGroups.end();
}
}  // namespace

bool UpgradesConfig::IsOwned(const Tool& tool) {
    return EconomyInputs::progress().PartCount(tool.toolName) > 0;
}

bool UpgradesConfig::IsPartUnlocked(std::string_view groupName) const {
    return GetToolUnlockingPart(groupName) == nullptr;
}

// A slot listed by several tools stays locked until all of them are owned, since any unowned one
// is returned. A slot that no tool lists is unlocked from the start.
Tool* UpgradesConfig::GetToolUnlockingPart(std::string_view groupName) const {
    for (auto& handle : toolsDetails)
        if (Tool* tool = handle.Get(); tool != nullptr && Lists(*tool, groupName) && !IsOwned(*tool))
            return tool;
    return nullptr;
}

Tool* UpgradesConfig::GetMissingPreviousTool(const Tool* tool) const {
    int index = GetIndexOf(tool);
    // Covers the first tool, which has no predecessor, as well as -1 for a tool that is not in the
    // list.
    if (index <= 0) return nullptr;
    Tool* previous = toolsDetails[static_cast<std::size_t>(index) - 1].Get();
    return previous != nullptr && !IsOwned(*previous) ? previous : nullptr;
}

Tool* UpgradesConfig::GetNextToUnlockTool() const {
    for (auto& handle : toolsDetails)
        if (Tool* tool = handle.Get(); tool != nullptr && !IsOwned(*tool)) return tool;
    return nullptr;
}

bool UpgradesConfig::IsPartNextToBeUnlocked(std::string_view groupName) const {
    Tool* next = GetNextToUnlockTool();
    return next != nullptr && Lists(*next, groupName);
}

bool UpgradesConfig::AllToolsUnlocked() const {
    return GetNextToUnlockTool() == nullptr;
}

float UpgradesConfig::GetMaxDifficulty() const {
    int id = 0;
    // Runs to the end so that the last owned tool wins: with only the first and third owned, id
    // ends as 3.
    for (std::size_t i = 0; i < toolsDetails.size(); ++i)
        if (Tool* tool = toolsDetails[i].Get(); tool != nullptr && IsOwned(*tool))
            id = static_cast<int>(i) + 1;
    return EconomyInputs::upgradesBalance().ToolDifficulty(id);
}

int UpgradesConfig::GetIndexOf(const Tool* tool) const {
    // An empty handle also yields null, so without the null test a null argument would match it.
    for (std::size_t i = 0; i < toolsDetails.size(); ++i)
        if (toolsDetails[i].Get() == tool && tool != nullptr) return static_cast<int>(i);
    return -1;
}

int UpgradesConfig::GetToolPrice(const Tool* tool) const {
    return EconomyInputs::upgradesBalance().ToolPrice(GetIndexOf(tool) + 1);
}
int UpgradesConfig::GetToolDeliveryTime(const Tool* tool) const {
    return EconomyInputs::upgradesBalance().ToolDeliveryTime(GetIndexOf(tool) + 1);
}
int UpgradesConfig::GetToolGetItNowPrice(const Tool* tool) const {
    return EconomyInputs::upgradesBalance().ToolGetItNowPrice(GetIndexOf(tool) + 1);
}

}  // namespace Gameplay
