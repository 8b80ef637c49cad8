/*
 * Fills one row of the parts shop and switches its look between buyable and locked. The text lines
 * work in two ways: with a TranslateText the value goes into the template's placeholder through a
 * visitor, without one the bare value is written.
 */
#include "game/screens/workshop/PartShopItem.h"

#include "engine/core/GameObject.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/utils/LocalTime.h"

namespace GameUI {

// The lock and the unlock hint are shown together, always opposite to the buy look.
void PartShopItem::SetState(State newState) {
    state = newState;
    bool canBuy = newState == State::CAN_BUY;
    if (auto* go = canBuyGO.Get()) go->SetActive(canBuy);
    if (auto* go = needToUnlockGO.Get()) go->SetActive(!canBuy);
    if (auto* go = lockGO.Get()) go->SetActive(!canBuy);
}

void PartShopItem::ShowStock(int stock) {
    // The remembered stock starts at -1, so a first stock of 0 is still written; later calls with
    // the same number leave the line alone.
    if (stock == shownStock) return;
    shownStock = stock;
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

namespace {
void FillFirst(const eng::Handle<eng::Text>& line, const std::string& value) {
    auto* text = line.Get();
    auto* translate = text != nullptr ? text->GetComponent<Common::Localization::TranslateText>() : nullptr;
    if (translate == nullptr) {
        if (text != nullptr) text->SetText(value);
        return;
    }
    // Earlier visitors go first, or the old value would already have taken the placeholder.
    translate->ClearVisitors();
    translate->AddVisitor(
        [value](const std::string& t) { return Gameplay::WorkshopUi::FillPlaceholder(t, 0, value); });
}
}  // namespace

void PartShopItem::ShowPriceAndDelivery(int unitPrice, double deliverySeconds) {
    FillFirst(price, std::to_string(unitPrice));
    FillFirst(deliveryTime, LocalTime::TimeToString(deliverySeconds));
}

void PartShopItem::SetNeeded(bool needed) {
    if (auto* go = neededGO.Get()) go->SetActive(needed);
}

}  // namespace GameUI
