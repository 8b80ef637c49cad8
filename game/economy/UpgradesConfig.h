#pragma once
// The tools in the order the player buys them, and the rules derived from which are owned: which
// slots are unlocked, which tool comes next, and the difficulty cap of the player's tools.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/economy/Tool.h"

namespace Gameplay {

class UpgradesConfig final : public eng::Behaviour {
public:
    std::vector<eng::Handle<Tool>> toolsDetails;

    static bool IsOwned(const Tool& tool);
    bool IsPartUnlocked(std::string_view groupName) const;
    // The first tool not owned yet that the slot waits for, or null when the slot is unlocked.
    Tool* GetToolUnlockingPart(std::string_view groupName) const;
    // The tool before this one in the list while it is not owned (a tool is bought in list order), or
    // null when this tool can be bought.
    Tool* GetMissingPreviousTool(const Tool* tool) const;
    // The first tool in order that is not owned, or null.
    Tool* GetNextToUnlockTool() const;
    bool IsPartNextToBeUnlocked(std::string_view groupName) const;
    bool AllToolsUnlocked() const;
    // The cap of the last owned tool in order (not of the number owned); 0.14 by default without one.
    float GetMaxDifficulty() const;
    int GetIndexOf(const Tool* tool) const;
    int GetToolPrice(const Tool* tool) const;
    int GetToolDeliveryTime(const Tool* tool) const;
    int GetToolGetItNowPrice(const Tool* tool) const;
};

}  // namespace Gameplay
