#pragma once
// One tool in the tools shop: icon, name, and whether it can be bought, is owned, or waits for the
// tool before it (lock look). Clicking opens the order screen in every state.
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
    eng::Handle<eng::Button> button;
    eng::Handle<Gameplay::Tool> tool;
    State state = State::CAN_BUY;

    void SetState(State newState);
};

}  // namespace GameUI
