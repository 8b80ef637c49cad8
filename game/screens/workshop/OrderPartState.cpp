/*
 * Lets the player choose a quantity of one part and turns it into a delivery paid with coins.
 * StartState fixes the unit price and fills the connector's texts, and the buttons then change the
 * quantity or place the order through callbacks set there. Each update advances the deliveries and
 * redraws the stock and the lock, so both can change while the screen is open. The lock is worked
 * out afresh by RequiredTool each time, for the display as well as for the order itself.
 */
#include "game/screens/workshop/OrderPartState.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslateText.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/utils/LocalTime.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::ModelManager;
using Common::Managers::StateMachineManager;

void OrderPartStateConnector::Awake() {
    // The listener keeps the address of the callback member, not a copy of the function.
    // StartState can therefore assign the callbacks after the wiring, and a click runs whatever is
    // set at that moment; an empty one is skipped.
    auto wire = [](const eng::Handle<eng::Button>& button, std::function<void()>* callback) {
        if (auto* b = button.Get())
            b->onClick.Add([callback] {
                if (*callback) (*callback)();
            });
    };
    wire(increaseQuantityButton, &onIncreaseQuantityButton);
    wire(decreaseQuantityButton, &onDecreaseQuantityButton);
    wire(cancelButton, &onCancelButton);
    wire(orderButton, &onOrderButton);
}

void OrderPartStateConnector::EnableOrderButton(bool enabled) {
    WorkshopUi::SetButtonEnabled(orderButton.Get(), enabled);
}

// The fraction is dropped per unit, before the quantity is applied: a price of 25 at 1.5 gives 37,
// so three units cost 111 and not 112.
int OrderPartState::UnitPrice(int price, float multiplier) {
    return static_cast<int>(static_cast<float>(price) * multiplier);
}

void OrderPartState::StartState(StartParameterPtr parameter) {
    // Stored first: the top bar asks whether a job runs while the base starts.
    startParameter = StartParameterAs<OrderPartStateStartParameter>(parameter);
    // Checked before the base starts, because the methods below use the parameter and its part
    // without testing them again.
    if (!startParameter || startParameter->part == nullptr)
        throw std::runtime_error("OrderPartState needs the part to order");
    GameplayState::StartState(parameter);
    const Part& part = *startParameter->part;
    quantity = 1;
    // Read once per start: the price shown and the price charged both come from this value, so
    // they agree even if the multiplier changes while the screen is open.
    partPrice = UnitPrice(part.Price, Manager::Get<ModelManager>()->pricing->GetPartPriceMultiplier());
    ShowQuantity();
    ShowDeliveryInfo();
    auto* c = connector();
    if (auto* line = c->deliveryTime.Get())
        if (auto* translate = line->GetComponent<Common::Localization::TranslateText>()) {
            std::string time = LocalTime::TimeToString(WorkshopUi::PartDeliverySeconds(part.Name));
            // The visitors of an earlier start are dropped first; otherwise an old time could fill
            // the placeholder before the new one.
            translate->ClearVisitors();
            translate->AddVisitor(
                [time](const std::string& t) { return WorkshopUi::FillPlaceholder(t, 0, time); });
        }
    if (auto* name = c->partName.Get())
        name->SetText(Common::Localization::StringTransformations::FirstLetterUpper(
            WorkshopUi::PartDisplayName(part.Name)));
    if (auto* icon = c->partIcon.Get()) {
        const Part* entry = GameConfig::partsConfig ? GameConfig::partsConfig->GetPart(part.Name) : nullptr;
        icon->SetSprite(entry != nullptr ? entry->Icon.sprite : part.Icon.sprite);
        icon->preserveAspect = true;
    }
    c->onIncreaseQuantityButton = [this] { OnIncreaseQuantity(); };
    c->onDecreaseQuantityButton = [this] { OnDecreaseQuantity(); };
    c->onCancelButton = [this] { OnCancel(); };
    c->onOrderButton = [this] { OnOrder(); };
    pressGuard.Reset();
    ShowLock();
}

Tool* OrderPartState::RequiredTool() const {
    // Only a job's part that was not chosen from the catalogue skips the lock; with both flags set
    // the slot is still looked up. A missing config, or a part without a slot below, also counts
    // as unlocked.
    if ((startParameter->isGameplay && !startParameter->fromCatalogue) || !GameConfig::partsConfig ||
        !GameConfig::upgradesConfig)
        return nullptr;
    const PartGroup* slot = GameConfig::partsConfig->GetPartDetails(startParameter->part->Name);
    return slot != nullptr ? GameConfig::upgradesConfig->GetToolUnlockingPart(slot->GroupName) : nullptr;
}

// Unlike an order button that is never disabled, a locked part (the shop's "需要工具" rows) cannot be
// ordered and shows the tool it waits for instead of a quantity to choose.
void OrderPartState::ShowLock() {
    auto* c = connector();
    Tool* tool = RequiredTool();
    WorkshopUi::ShowLockReason(c->lockInfo.Get(), "shop.part.locked", "需要工具：{0}", tool);
    if (auto* q = c->quantity.Get()) q->gameObject()->SetActive(tool == nullptr);
    if (auto* more = c->increaseQuantityButton.Get()) more->gameObject()->SetActive(tool == nullptr);
    // The quantity test from ShowQuantity is repeated because this runs on every update; without
    // it the decrease button would come back at a quantity of 1.
    if (auto* less = c->decreaseQuantityButton.Get())
        less->gameObject()->SetActive(tool == nullptr && quantity > 1);
    c->EnableOrderButton(tool == nullptr);
}

void OrderPartState::ShowQuantity() {
    auto* c = connector();
    if (auto* q = c->quantity.Get()) q->SetText(std::to_string(quantity));
    if (auto* down = c->decreaseQuantityButton.Get()) down->gameObject()->SetActive(quantity > 1);
    // Shows the total rather than the unit price, the same product that OnOrder charges.
    if (auto* p = c->price.Get()) p->SetText(std::to_string(quantity * partPrice));
}

void OrderPartState::ShowDeliveryInfo() {
    const std::string& key = startParameter->part->Name;
    partCount = GlobalData::PartCount(key);
    auto* line = connector()->deliveryInfo.Get();
    WorkshopUi::ShowDeliveryLine(
        line, line != nullptr ? line->GetComponent<Common::Localization::TranslateText>() : nullptr, key,
        partCount);
}

void OrderPartState::UpdateState() {
    GameplayState::UpdateState();
    // Comes before the two redraws so that they read the stock and the tools as they are after
    // this step.
    DeliveryData::Update();
    ShowDeliveryInfo();
    ShowLock();  // the tool may arrive while the screen is open
}

void OrderPartState::OnIncreaseQuantity() {
    ++quantity;
    // Also brings the decrease button back once the quantity rises from 1 to 2.
    ShowQuantity();
}

void OrderPartState::OnDecreaseQuantity() {
    // The button is hidden at 1; an order of no parts makes no sense.
    if (quantity > 1) --quantity;
    ShowQuantity();
}

void OrderPartState::OnOrder() {
    // The lock is tested first, so a press on a locked part returns without asking the press
    // guard.
    if (RequiredTool() != nullptr || !pressGuard.Accept()) return;
    int total = quantity * partPrice;
    auto* machine = Manager::Get<StateMachineManager>();
    // Having exactly the total is enough. With less, the popup opens and the method returns before
    // anything is ordered or charged.
    if (GlobalData::coins() < total) {
        WatchXAdsPopUpState::Show([] { Manager::Get<StateMachineManager>()->PopState(); });
        return;
    }
    const Part& part = *startParameter->part;
    // Counted from the moment of the press, not from when the screen opened, and the same for one
    // unit as for many.
    LocalDateTime due =
        LocalTime::Now() + std::chrono::duration<double>(WorkshopUi::PartDeliverySeconds(part.Name));
    DeliveryData::AddDelivery(part.Name, due, quantity);
    GlobalData::SetCoins(GlobalData::coins() - total);
    machine->PopState();
}

void OrderPartState::OnCancel() {
    Manager::Get<StateMachineManager>()->PopState();
}
