/*
 * Shows one part of the car with its stock and pending delivery, and lets the player order, shop,
 * fit a part from stock or pay to skip the wait. StartState checks the parameter, fixes the price
 * and sets the callbacks. Each update then refreshes the delivery data first and the line and
 * buttons after it. Fitting a part changes the car's own part in place and pops back to the repair
 * overview, while the order and shop screens are pushed on top and lead to a refresh when this one
 * unfreezes.
 */
#include "game/screens/workshop/ReplacePartState.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/workshop/OrderPartState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/WorkshopUi.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

void ReplacePartStateConnector::Awake() {
    auto wire = [](const eng::Handle<eng::Button>& button, std::function<void()>* callback) {
        if (auto* b = button.Get())
            b->onClick.Add([callback] {
                if (*callback) (*callback)();
            });
    };
    wire(orderButton, &onOrderButton);
    wire(getInstantlyButton, &onGetInstantlyButton);
    wire(useButton, &onUseButton);
    wire(shopButton, &onShopButton);
}

void ReplacePartStateConnector::EnableGetInstantlyButton(bool enabled) {
    if (auto* b = getInstantlyButton.Get()) b->gameObject()->SetActive(enabled);
}

void ReplacePartStateConnector::EnableUseButton(bool enabled) {
    auto* b = useButton.Get();
    if (b == nullptr) return;
    b->SetInteractable(enabled);
    // With a white disabled colour the button's own tint adds nothing, so the grey look comes from
    // the image colour below alone.
    b->colors.disabledColor = eng::vec4(1);
    if (auto* image = b->GetComponent<eng::Image>())
        image->color = enabled ? eng::vec4(1) : eng::vec4(0.4f, 0.4f, 0.4f, 0.6f);
}

// The part is checked before anything else runs, because the other methods here use
// startParameter->part without testing it.
void ReplacePartState::StartState(StartParameterPtr parameter) {
    startParameter = StartParameterAs<ReplacePartStateStartParameter>(parameter);
    if (!startParameter || startParameter->part == nullptr)
        throw std::runtime_error("ReplacePartState needs the part to replace");
    GameplayState::StartState(parameter);
    // Read once per start, so the price in the label and the amount that OnGetInstantly takes are
    // the same number.
    getInstantPrice = Manager::Get<Common::Managers::ModelManager>()->pricing->GetItNowPrice();
    auto* c = connector();
    c->onOrderButton = [this] { OnOrder(); };
    c->onUseButton = [this] { OnUse(); };
    c->onGetInstantlyButton = [this] { OnGetInstantly(); };
    c->onShopButton = [this] { OnShop(); };
    instantGuard.Reset();
    useGuard.Reset();
    if (auto* label = c->getInstantlyText.Get()) {
        // Without this, a second start would add another visitor on top of the one with the
        // earlier price.
        label->ClearVisitors();
        // The visitor keeps its own copy of the price and so doesn't depend on this state still
        // existing when the label is translated again.
        int price = getInstantPrice;
        label->AddVisitor([price](const std::string& t) {
            return WorkshopUi::FillPlaceholder(t, 0, std::to_string(price));
        });
    }
    ShowPartInformation();
}

void ReplacePartState::ShowPartInformation() {
    Part& part = *startParameter->part;
    auto* c = connector();
    if (auto* name = c->partName.Get()) name->SetText(WorkshopUi::PartDisplayName(part.Name));
    if (auto* image = c->partImage.Get()) {
        // The icon of the parts config comes first. The part's own icon serves when there is no
        // config or it has no entry of that name.
        const Part* entry = GameConfig::partsConfig ? GameConfig::partsConfig->GetPart(part.Name) : nullptr;
        image->SetSprite(entry != nullptr ? entry->Icon.sprite : part.Icon.sprite);
        image->preserveAspect = true;
    }
    UpdateDeliveryInformation();
}

// Reads stock and deliveries afresh on each call. A count of 0 with a batch on its way shows the
// instant button and disables the use button; a count of 2 with nothing pending does the reverse.
void ReplacePartState::UpdateDeliveryInformation() {
    const std::string& key = startParameter->part->Name;
    partCount = GlobalData::PartCount(key);
    auto* c = connector();
    auto* line = c->deliveryInfo.Get();
    WorkshopUi::ShowDeliveryLine(
        line, line != nullptr ? line->GetComponent<Common::Localization::TranslateText>() : nullptr, key,
        partCount);
    c->EnableGetInstantlyButton(DeliveryData::HasDelivery(key));
    c->EnableUseButton(partCount > 0);
}

void ReplacePartState::UpdateState() {
    GameplayState::UpdateState();
    // Comes before the refresh, so that the line and the buttons show the deliveries as they stand
    // after this update.
    DeliveryData::Update();
    UpdateDeliveryInformation();
}

// Stock and deliveries may have changed on a screen opened above this one, so the whole display is
// read again.
void ReplacePartState::UnfreezeState() {
    GameplayState::UnfreezeState();
    ShowPartInformation();
}

void ReplacePartState::OnOrder() {
    auto parameter = std::make_shared<OrderPartStateStartParameter>();
    parameter->part = startParameter->part;
    parameter->isGameplay = true;
    Manager::Get<StateMachineManager>()->PushState<OrderPartState>(parameter);
}

void ReplacePartState::OnShop() {
    auto parameter = std::make_shared<PartsShopStateStartParameter>();
    parameter->neededPart = startParameter->part->Name;
    parameter->isGameplay = true;
    Manager::Get<StateMachineManager>()->PushState<PartsShopState>(parameter);
}

void ReplacePartState::OnUse() {
    // No stock: the button is disabled then. A double tap fits one part and takes one from stock.
    if (GlobalData::PartCount(startParameter->part->Name) <= 0 || !useGuard.Accept()) return;
    Part& part = *startParameter->part;
    // Written straight into the part that the parameter points to, so the new health is already
    // there when the overview comes back. Setting HealthKnown lets it be shown without another
    // analysis.
    part.Health = 100;
    part.HealthKnown = true;
    GlobalData::RemovePart(part.Name);
    Manager::Get<StateMachineManager>()->PopStatesUntil<RepairCarOverviewState>();
}

void ReplacePartState::OnGetInstantly() {
    // With nothing on its way (the button hides at the next frame) there is nothing to charge for.
    if (!DeliveryData::HasDelivery(startParameter->part->Name) || !instantGuard.Accept()) return;
    // Having exactly the price is enough: with a price of 50, 50 coins pay and leave 0, while 49
    // open the popup and nothing is taken.
    if (GlobalData::coins() < getInstantPrice) {
        WatchXAdsPopUpState::Show([] { Manager::Get<StateMachineManager>()->PopState(); });
        return;
    }
    GlobalData::SetCoins(GlobalData::coins() - getInstantPrice);
    // The line and the buttons aren't touched here; the next UpdateState reads the changed
    // deliveries.
    DeliveryData::RemoveNextDelivery(startParameter->part->Name);
}
