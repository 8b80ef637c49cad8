/*
 * Switches the badges of one tool row. SetState picks the basic look, and ShowOnTheWay lays the
 * delivery time over it or brings the basic look back, so SetState has to come first.
 */
#include "game/screens/workshop/ToolShopItem.h"

#include "engine/core/GameObject.h"
#include "game/localization/TranslateText.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/utils/LocalTime.h"

namespace GameUI {

void ToolShopItem::SetState(State newState) {
    state = newState;
    if (auto* go = canBuyGO.Get()) go->SetActive(newState == State::CAN_BUY);
    if (auto* go = lockGO.Get()) go->SetActive(newState == State::LOCKED);
    if (auto* go = upgradeRequiredGO.Get()) go->SetActive(newState == State::LOCKED);
    if (auto* go = ownedGO.Get()) go->SetActive(newState == State::OWNED);
    // Forgetting the last time makes the next ShowOnTheWay with a time draw it again. A call with
    // none equals this cleared value and leaves the badges as set here.
    shownSeconds.reset();
    if (auto* go = onTheWayGO.Get()) go->SetActive(false);
}

void ToolShopItem::ShowOnTheWay(std::optional<float> seconds) {
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (auto* go = onTheWayGO.Get()) go->SetActive(seconds.has_value());
    // A buyable tool with 90 seconds to go loses its buy badge and regains it once none is passed.
    // The lock badges aren't touched here.
    if (auto* go = canBuyGO.Get()) go->SetActive(!seconds && state == State::CAN_BUY);
    if (auto* go = ownedGO.Get()) go->SetActive(!seconds && state == State::OWNED);
    if (!seconds) return;
    auto* text = onTheWayText.Get();
    auto* translate = text != nullptr ? text->GetComponent<Common::Localization::TranslateText>() : nullptr;
    std::string time = LocalTime::TimeToString(*seconds);
    if (translate == nullptr) {
        if (text != nullptr) text->SetText(time);
        return;
    }
    // Each new time replaces the visitor of the one before, which would otherwise pile up.
    translate->ClearVisitors();
    translate->AddVisitor(
        [time](const std::string& t) { return Gameplay::WorkshopUi::FillPlaceholder(t, 0, time); });
}

}  // namespace GameUI
