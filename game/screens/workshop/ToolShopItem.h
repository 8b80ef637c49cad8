#pragma once
// One tool in the tools shop: icon, name, and whether it can be bought, is owned, or waits for the
// tool before it (lock look); a tool on its way shows the time to its arrival instead of the buy
// badge. Clicking opens the order screen in every state.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Tool.h"

namespace GameUI {

class ToolShopItem final : public eng::Behaviour {
public:
    enum class State { CAN_BUY = 0, LOCKED = 2, OWNED = 3 };

    eng::Handle<eng::Image> toolIcon;
    eng::Handle<eng::Text> toolName;
    eng::Handle<eng::GameObject> canBuyGO, lockGO, upgradeRequiredGO;
    eng::Handle<eng::GameObject> ownedGO;     // the owned badge
    eng::Handle<eng::GameObject> onTheWayGO;  // the on-the-way badge
    eng::Handle<eng::Text> onTheWayText;      // its "{0}": the time to the arrival
    eng::Handle<eng::Button> button;
    eng::Handle<Gameplay::Tool> tool;
    State state = State::CAN_BUY;

    void SetState(State newState);
    // Seconds to the tool's next delivery, or none: the on-the-way badge takes the buy badge's place.
    void ShowOnTheWay(std::optional<float> seconds);

private:
    std::optional<float> shownSeconds;
};

}  // namespace GameUI
