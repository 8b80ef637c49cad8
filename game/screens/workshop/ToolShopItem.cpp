#include "game/screens/workshop/ToolShopItem.h"

#include "engine/core/GameObject.h"

namespace GameUI {

void ToolShopItem::SetState(State newState) {
    state = newState;
    if (auto* go = canBuyGO.Get()) go->SetActive(newState == State::CAN_BUY);
    if (auto* go = lockGO.Get()) go->SetActive(newState == State::LOCKED);
    if (auto* go = upgradeRequiredGO.Get()) go->SetActive(newState == State::LOCKED);
}

}  // namespace GameUI
