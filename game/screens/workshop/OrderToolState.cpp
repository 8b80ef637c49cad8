#include "game/screens/workshop/OrderToolState.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslateText.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/utils/LocalTime.h"

using namespace Gameplay;
using Common::Localization::TranslateText;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {
UpgradesConfig* Upgrades() {
    auto* upgrades = GameConfig::upgradesConfig.Get();
    if (upgrades == nullptr) throw std::runtime_error("OrderToolState: the game has no tools");
    return upgrades;
}

std::string RemoveAll(std::string text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
    return text;
}
}  // namespace

void OrderToolStateConnector::Awake() {
    auto wire = [](const eng::Handle<eng::Button>& button, std::function<void()>* callback) {
        if (auto* b = button.Get())
            b->onClick.Add([callback] {
                if (*callback) (*callback)();
            });
    };
    wire(cancelButton, &onCancelButton);
    wire(orderButton, &onOrderButton);
}

void OrderToolStateConnector::EnableOrderButton(bool enabled) {
    WorkshopUi::SetButtonEnabled(orderButton.Get(), enabled);
}

void OrderToolState::StartState(StartParameterPtr parameter) {
    startParameter = StartParameterAs<OrderToolStateStartParameter>(parameter);
    if (!startParameter || startParameter->tool == nullptr)
        throw std::runtime_error("OrderToolState needs the tool to order");
    BaseUIState::StartState(parameter);
    Tool* tool = startParameter->tool;
    toolPrice = Upgrades()->GetToolPrice(tool);
    ShowDeliveryInfo();
    auto* c = connector();
    if (auto* name = c->toolName.Get())
        name->SetText(Common::Localization::StringTransformations::FirstLetterUpper(
            WorkshopUi::PartDisplayName(tool->toolName)));
    if (auto* icon = c->toolIcon.Get()) {
        icon->SetSprite(tool->icon.sprite);
        icon->preserveAspect = true;
    }
    c->onCancelButton = [this] { OnCancel(); };
    pressGuard.Reset();
    ShowOrderMode();
    UpdateOrderButton();
}

void OrderToolState::ShowDeliveryInfo() {
    Tool* tool = startParameter->tool;
    auto* line = connector()->deliveryInfo.Get();
    auto* translate = line != nullptr ? line->GetComponent<TranslateText>() : nullptr;
    if (translate == nullptr) return;
    translate->SetEnabled(true);
    translate->translationKey = "replace.delivery.details";
    translate->defaultText = "x{0} (交货时间 {1})";
    translate->ClearVisitors();
    float seconds = DeliveryData::HasDelivery(tool->toolName)
                        ? WorkshopUi::SecondsToNextDelivery(tool->toolName)
                        : static_cast<float>(Upgrades()->GetToolDeliveryTime(tool));
    translate->AddVisitor([seconds](const std::string& t) {
        return WorkshopUi::FillPlaceholder(RemoveAll(RemoveAll(t, "x{0} "), "x{0}"), 1,
                                           LocalTime::TimeToString(seconds));
    });
}

void OrderToolState::ShowPrice() {
    auto* c = connector();
    int shown = isOrdered ? Upgrades()->GetToolGetItNowPrice(startParameter->tool) : toolPrice;
    if (auto* p = c->price.Get()) p->SetText(std::to_string(shown));
    // Named after what the next press buys, so that the instant price does not read as the order's.
    if (auto* caption = c->priceCaption.Get())
        caption->SetText(isOrdered ? WorkshopUi::WorkshopText("shop.price.instant", "现在获取!")
                                   : WorkshopUi::WorkshopText("shop.price", "价格"));
}

void OrderToolState::ShowOrderMode() {
    auto* c = connector();
    c->onOrderButton = [this] { OnOrder(); };
    if (auto* label =
            c->orderButton ? c->orderButton->GetComponentInChildren<TranslateText>(true) : nullptr) {
        label->translationKey = "shop.buy";
        label->defaultText = "购买";
        label->ClearVisitors();
        label->ForceRefresh();
    }
    isOrdered = false;
    ShowPrice();
}

void OrderToolState::ShowInstantMode() {
    auto* c = connector();
    c->onOrderButton = [this] { OnGetItNow(); };
    int instant = Upgrades()->GetToolGetItNowPrice(startParameter->tool);
    if (auto* label =
            c->orderButton ? c->orderButton->GetComponentInChildren<TranslateText>(true) : nullptr) {
        label->translationKey = "replace.get.instantly";
        label->defaultText = "现在获取! (${0})";
        label->ClearVisitors();
        label->AddVisitor([instant](const std::string& t) {
            return WorkshopUi::FillPlaceholder(t, 0, std::to_string(instant));
        });
        label->ForceRefresh();
    }
    isOrdered = true;
    ShowPrice();
}

Tool* OrderToolState::MissingPreviousTool() const {
    return Upgrades()->GetMissingPreviousTool(startParameter->tool);
}

void OrderToolState::UpdateOrderButton() {
    auto* c = connector();
    const bool pending = DeliveryData::HasDelivery(startParameter->tool->toolName);
    if (pending && !isOrdered) ShowInstantMode();
    // Delivered while the screen is open: the button must not go on selling an instant delivery of
    // nothing, so it orders again, as it does when the screen opens for an owned tool.
    if (!pending && isOrdered) ShowOrderMode();
    Tool* missing = MissingPreviousTool();
    WorkshopUi::ShowLockReason(c->lockInfo.Get(), "shop.tool.locked", "先买上一件工具：{0}", missing);
    // A locked tool is never sold, not even by an instant delivery of an order from an older build; so
    // the button no longer simply keeps its state once it offers the instant delivery. That offer stays
    // enabled with too few coins: the press opens the ad popup then.
    c->EnableOrderButton(missing == nullptr && (pending || GlobalData::coins() >= toolPrice));
}

void OrderToolState::UpdateState() {
    BaseUIState::UpdateState();
    DeliveryData::Update();
    ShowDeliveryInfo();
    UpdateOrderButton();
}

void OrderToolState::OnOrder() {
    Tool* tool = startParameter->tool;
    if (MissingPreviousTool() != nullptr || !pressGuard.Accept()) return;
    if (GlobalData::coins() < toolPrice) {
        WatchXAdsPopUpState::Show([] { Manager::Get<StateMachineManager>()->PopState(); });
        return;
    }
    auto due = LocalTime::Now() + std::chrono::duration<double>(Upgrades()->GetToolDeliveryTime(tool));
    DeliveryData::AddDelivery(tool->toolName, due, 1);
    GlobalData::SetCoins(GlobalData::coins() - toolPrice);
    // At once rather than at the next frame: the button and the price already offer the instant
    // delivery while the press that ordered is still under the finger.
    UpdateOrderButton();
}

void OrderToolState::OnGetItNow() {
    Tool* tool = startParameter->tool;
    // Nothing on its way (delivered meanwhile): there is nothing to hurry, so nothing is charged.
    if (MissingPreviousTool() != nullptr || !DeliveryData::HasDelivery(tool->toolName) ||
        !pressGuard.Accept())
        return;
    int instant = Upgrades()->GetToolGetItNowPrice(tool);
    if (GlobalData::coins() < instant) {
        WatchXAdsPopUpState::Show([] { Manager::Get<StateMachineManager>()->PopState(); });
        return;
    }
    GlobalData::SetCoins(GlobalData::coins() - instant);
    DeliveryData::RemoveNextDelivery(tool->toolName);
    Manager::Get<StateMachineManager>()->PopState();
}

void OrderToolState::OnCancel() {
    Manager::Get<StateMachineManager>()->PopState();
}
