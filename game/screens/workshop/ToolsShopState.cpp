/*
 * Lists the configured tools as rows and opens the order screen for the one clicked. BuildList
 * clears the rows and makes them anew from the config and the player's stock, both at the start
 * and on return from a screen above. Between those builds, each update only refreshes the delivery
 * badges, so a row's owned or locked state changes only with a rebuild.
 */
#include "game/screens/workshop/ToolsShopState.h"

#include "engine/core/GameObject.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/StringTransformations.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/WorkshopUi.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

GameUI::ToolShopItem* ToolsShopStateConnector::AddTool(Tool* tool, const std::string& translatedName,
                                                       std::shared_ptr<const eng::Sprite> sprite, bool owned,
                                                       bool unlocked) {
    if (!toolItemTemplate || !toolItemParent) return nullptr;
    eng::GameObject* copy = toolItemTemplate->Instantiate(toolItemParent.Get());
    auto* item = copy->GetComponentInChildren<GameUI::ToolShopItem>(true);
    if (item == nullptr) return nullptr;
    if (auto* icon = item->toolIcon.Get()) {
        icon->SetSprite(std::move(sprite));
        icon->preserveAspect = true;
    }
    if (auto* name = item->toolName.Get()) name->SetText(translatedName);
    item->tool = tool;
    if (auto* button = item->button.Get()) {
        // The click keeps a handle instead of the bare pointer and tests it when pressed, so a
        // tool that is gone by then is ignored.
        eng::Handle<Tool> target(tool);
        button->onClick.Add([this, target] {
            if (onToolClick && target) onToolClick(target.Get());
        });
    }
    using S = GameUI::ToolShopItem::State;
    // Owning a tool comes before the lock: one that is owned shows as owned even if the tool
    // before it is missing.
    item->SetState(owned ? S::OWNED : unlocked ? S::CAN_BUY : S::LOCKED);
    toolShopItems.push_back(item);
    return item;
}

void ToolsShopStateConnector::ClearList() {
    if (auto* parent = toolItemParent.Get())
        for (auto* child : std::vector<eng::Transform*>(parent->children()))
            eng::Object::DestroyImmediate(child->gameObject());
    // The handles belong to the rows just destroyed, so they go too, and ShowDeliveries visits
    // only rows of the current list.
    toolShopItems.clear();
}

void ToolsShopState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    rowGuard.Reset();
    connector()->onToolClick = [this](Tool* tool) { OnToolClick(tool); };
    BuildList();
}

void ToolsShopState::BuildList() {
    auto* c = connector();
    // Cleared before the config is tested, so without a config the list ends up empty instead of
    // keeping old rows.
    c->ClearList();
    auto* upgrades = GameConfig::upgradesConfig.Get();
    if (upgrades == nullptr) return;
    const auto& tools = upgrades->toolsDetails;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        Tool* tool = tools[i].Get();
        if (tool == nullptr) continue;
        // Tools are counted in the same stock as parts, under their toolName; one or more means
        // owned.
        bool owned = GlobalData::PartCount(tool->toolName) > 0;
        bool unlocked = upgrades->GetMissingPreviousTool(tool) == nullptr;
        c->AddTool(tool,
                   Common::Localization::StringTransformations::FirstLetterUpper(
                       WorkshopUi::PartDisplayName(tool->toolName)),
                   tool->icon.sprite, owned, unlocked);
    }
    // New rows start without a delivery badge, so the times are filled in right away and don't
    // wait for the next update.
    ShowDeliveries();
}

void ToolsShopState::UpdateState() {
    BaseUIState::UpdateState();
    DeliveryData::Update();
    ShowDeliveries();
}

void ToolsShopState::ShowDeliveries() {
    for (auto& handle : connector()->toolShopItems) {
        auto* item = handle.Get();
        Tool* tool = item != nullptr ? item->tool.Get() : nullptr;
        if (tool == nullptr) continue;
        // Stays empty when nothing is on its way, and is still passed on, since that is what
        // removes the badge after a delivery has ended.
        std::optional<float> seconds;
        if (DeliveryData::HasDelivery(tool->toolName))
            seconds = WorkshopUi::SecondsToNextDelivery(tool->toolName);
        item->ShowOnTheWay(seconds);
    }
}

void ToolsShopState::UnfreezeState() {
    BaseUIState::UnfreezeState();
    // An order screen above may have changed stock or deliveries, which decide both the owned look
    // and the locks of later tools.
    BuildList();
    rowGuard.Arm();
}

void ToolsShopState::OnToolClick(Tool* tool) {
    // Keeps a double tap on a row from pushing two order screens.
    if (!rowGuard.Accept()) return;
    auto parameter = std::make_shared<OrderToolStateStartParameter>();
    parameter->tool = tool;
    Manager::Get<StateMachineManager>()->PushState<OrderToolState>(parameter);
}

TopBarController::OnReturnTransition ToolsShopState::topBarOnReturnTransition() {
    // Captures nothing, so the second call doesn't depend on this screen still existing after the
    // pop.
    return [] {
        Manager::Get<StateMachineManager>()->PopState();
        Manager::Get<StateMachineManager>()->SetState<GarageState>();
    };
}
