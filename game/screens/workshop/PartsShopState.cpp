#include "game/screens/workshop/PartsShopState.h"

#include "engine/core/GameObject.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/StringTransformations.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/workshop/OrderPartState.h"
#include "game/screens/workshop/WorkshopUi.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

GameUI::PartShopItem* PartsShopStateConnector::AddPart(const Part* part, const std::string& translatedName,
                                                       std::shared_ptr<const eng::Sprite> sprite, int owned,
                                                       bool unlocked) {
    if (!partItemTemplate || !partItemParent) return nullptr;
    eng::GameObject* copy = partItemTemplate->Instantiate(partItemParent.Get());
    auto* item = copy->GetComponentInChildren<GameUI::PartShopItem>(true);
    if (item == nullptr) return nullptr;
    if (auto* icon = item->partIcon.Get()) {
        icon->SetSprite(std::move(sprite));
        icon->preserveAspect = true;
    }
    if (auto* name = item->partName.Get()) name->SetText(translatedName);
    item->part = part;
    if (auto* button = item->button.Get()) {
        std::string key = part->Name;
        button->onClick.Add([this, key] {
            if (onPartClick) onPartClick(key);
        });
    }
    item->ShowStock(owned);
    item->SetState(unlocked ? GameUI::PartShopItem::State::CAN_BUY
                            : GameUI::PartShopItem::State::NEED_UPGRADE);
    partShopItems.push_back(item);
    return item;
}

void PartsShopStateConnector::ClearList() {
    if (auto* parent = partItemParent.Get())
        for (auto* child : std::vector<eng::Transform*>(parent->children()))
            eng::Object::DestroyImmediate(child->gameObject());
    partShopItems.clear();
}

void PartsShopState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    rowGuard.Reset();
    connector()->onPartClick = [this](const std::string& name) { OnPartClick(name); };
    BuildList();
}

void PartsShopState::BuildList() {
    auto* c = connector();
    c->ClearList();
    auto* parts = GameConfig::partsConfig.Get();
    auto* upgrades = GameConfig::upgradesConfig.Get();
    if (parts == nullptr) return;
    std::vector<Part*> unlocked, locked;
    for (Part* part : parts->GetAllParts()) {
        const PartGroup* slot = parts->GetPartDetails(part->Name);
        bool open = upgrades == nullptr || (slot != nullptr && upgrades->IsPartUnlocked(slot->GroupName));
        (open ? unlocked : locked).push_back(part);
    }
    auto add = [&](Part* part, bool open) {
        const Part* entry = parts->GetPart(part->Name);
        c->AddPart(part,
                   Common::Localization::StringTransformations::FirstLetterUpper(
                       WorkshopUi::PartDisplayName(part->Name)),
                   entry != nullptr ? entry->Icon.sprite : nullptr, GlobalData::PartCount(part->Name), open);
    };
    for (Part* part : unlocked) add(part, true);
    for (Part* part : locked) add(part, false);
}

void PartsShopState::UpdateState() {
    BaseUIState::UpdateState();
    DeliveryData::Update();
    for (auto& item : connector()->partShopItems)
        if (auto* i = item.Get(); i != nullptr && i->part != nullptr)
            i->ShowStock(GlobalData::PartCount(i->part->Name));
}

void PartsShopState::UnfreezeState() {
    BaseUIState::UnfreezeState();
    BuildList();
    rowGuard.Arm();
}

void PartsShopState::OnPartClick(const std::string& partName) {
    if (!rowGuard.Accept()) return;
    auto* parts = GameConfig::partsConfig.Get();
    Part* part = parts != nullptr ? parts->GetPart(partName) : nullptr;
    if (part == nullptr) return;
    auto parameter = std::make_shared<OrderPartStateStartParameter>();
    parameter->part = part;
    parameter->isGameplay = false;
    Manager::Get<StateMachineManager>()->PushState<OrderPartState>(parameter);
}

TopBarController::OnReturnTransition PartsShopState::topBarOnReturnTransition() {
    return [] {
        Manager::Get<StateMachineManager>()->PopState();
        Manager::Get<StateMachineManager>()->SetState<GarageState>();
    };
}
