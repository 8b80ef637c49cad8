#include "game/screens/workshop/PartShopItem.h"

#include "engine/core/GameObject.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/WorkshopUi.h"

namespace GameUI {

void PartShopItem::SetState(State newState) {
    state = newState;
    bool canBuy = newState == State::CAN_BUY;
    if (auto* go = canBuyGO.Get()) go->SetActive(canBuy);
    if (auto* go = needToUnlockGO.Get()) go->SetActive(!canBuy);
    if (auto* go = lockGO.Get()) go->SetActive(!canBuy);
}

void PartShopItem::ShowStock(int stock) {
    auto* text = owned.Get();
    auto* translate = text != nullptr ? text->GetComponent<Common::Localization::TranslateText>() : nullptr;
    if (translate == nullptr) {
        if (text != nullptr) text->SetText(std::to_string(stock));
        return;
    }
    translate->ClearVisitors();
    translate->AddVisitor([stock](const std::string& t) {
        return Gameplay::WorkshopUi::FillPlaceholder(t, 0, std::to_string(stock));
    });
}

}  // namespace GameUI
