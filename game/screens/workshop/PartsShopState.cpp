/*
 * Fills a scrolling list with the catalogue's parts and turns a press on a row into a push of the
 * order screen. BuildList walks the groups of GameConfig::partsConfig and has the connector clone
 * a header or item template per row; the connector keeps the items for stock updates and gives the
 * clones to rows, which arranges them. A press runs from the item's button through onPartClick to
 * OnPartClick, where rowGuard may drop it. StartState must set startParameter before BuildList,
 * which reads the needed part from it.
 */
#include "game/screens/workshop/PartsShopState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslateText.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/workshop/OrderPartState.h"
#include "game/screens/workshop/WorkshopUi.h"

using namespace Gameplay;
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {
constexpr float ROW_SPACING = 14;
constexpr float LIST_PADDING = 10;
}  // namespace

// Clones the item template under the list's parent and fills the copy. Returns null when the
// template, the parent or the copy's PartShopItem is missing, and BuildList then skips the price
// and the needed mark for that entry.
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
        // The button keeps its own copy of the name and looks up onPartClick at the moment of the
        // press, so the handler can be set or replaced after the row was built.
        std::string key = part->Name;
        button->onClick.Add([this, key] {
            if (onPartClick) onPartClick(key);
        });
    }
    item->ShowStock(owned);
    item->SetState(unlocked ? GameUI::PartShopItem::State::CAN_BUY
                            : GameUI::PartShopItem::State::NEED_UPGRADE);
    item->SetNeeded(false);
    partShopItems.push_back(item);
    rows.Add(copy);
    return item;
}

eng::GameObject* PartsShopStateConnector::AddHeader(const std::string& areaName, bool locked) {
    if (!partHeaderTemplate || !partItemParent) return nullptr;
    eng::GameObject* copy = partHeaderTemplate->Instantiate(partItemParent.Get());
    if (auto* text = copy->GetComponentInChildren<eng::Text>(true)) {
        // A header with a TranslateText gets a key and a visitor instead of finished text, so the
        // area name is put into {0} of whatever translation is in force. Old visitors go first, or
        // the template's own would run as well. A header without one shows the bare area name,
        // locked or not.
        if (auto* translate = text->GetComponent<Common::Localization::TranslateText>()) {
            translate->translationKey = locked ? "shop.area.locked" : "shop.area";
            translate->defaultText = locked ? "{0}（需要工具）" : "{0}";
            translate->ClearVisitors();
            translate->AddVisitor(
                [areaName](const std::string& t) { return WorkshopUi::FillPlaceholder(t, 0, areaName); });
        } else {
            text->SetText(areaName);
        }
    }
    rows.Add(copy);
    return copy;
}

// The children are copied to a vector first, because destroying one changes the list being walked.
// Items and rows are emptied in the same call, so that neither still refers to destroyed objects.
void PartsShopStateConnector::ClearList() {
    if (auto* parent = partItemParent.Get())
        for (auto* child : std::vector<eng::Transform*>(parent->children()))
            eng::Object::DestroyImmediate(child->gameObject());
    partShopItems.clear();
    rows.Reset(dynamic_cast<eng::RectTransform*>(partItemParent.Get()), partListViewport.Get(), ROW_SPACING,
               LIST_PADDING);
}

void PartsShopState::StartState(StartParameterPtr parameter) {
    startParameter = StartParameterAs<PartsShopStateStartParameter>(parameter);
    // A missing parameter, or one of another type, becomes a default one: no needed part and not
    // during a job. BuildList relies on this, as it reads startParameter without a check.
    if (!startParameter) startParameter = std::make_shared<PartsShopStateStartParameter>();
    BaseUIState::StartState(parameter);
    rowGuard.Reset();
    connector()->onPartClick = [this](const std::string& name) { OnPartClick(name); };
    BuildList();
    if (hasNeededRow) connector()->rows.ScrollTo(neededRow);
}

// Areas in catalogue order, each under its header; first every area's unlocked parts, then, under
// headers that say so, the parts whose slot waits for a tool. Within an area, catalogue order.
void PartsShopState::BuildList() {
    auto* c = connector();
    c->ClearList();
    hasNeededRow = false;
    auto* parts = GameConfig::partsConfig.Get();
    auto* upgrades = GameConfig::upgradesConfig.Get();
    if (parts == nullptr) return;
    // Without an upgrades config every slot counts as open, so the second pass adds nothing.
    auto isOpen = [&](const PartGroup& slot) {
        return upgrades == nullptr || upgrades->IsPartUnlocked(slot.GroupName);
    };
    for (bool open : {true, false}) {
        for (const PartTypesGroup& area : parts->partGroups) {
            // The header waits for the first part that is really listed, so an area with nothing
            // to show in this pass leaves no empty header.
            bool header = false;
            for (const auto& slot : area.parts) {
                if (slot == nullptr || isOpen(*slot) != open) continue;
                for (const auto& variant : slot->Parts) {
                    if (variant == nullptr) continue;
                    // Listed once, under the area whose slot the catalogue resolves the name to.
                    if (parts->GetPartDetails(variant->Name) != slot.get()) continue;
                    if (!header) {
                        c->AddHeader(WorkshopUi::PartDisplayName(area.name), !open);
                        header = true;
                    }
                    // The icon comes from the catalogue's entry for the name, while the row itself
                    // keeps this variant; without an entry the row gets no sprite.
                    const Part* entry = parts->GetPart(variant->Name);
                    auto* item = c->AddPart(variant.get(),
                                            Common::Localization::StringTransformations::FirstLetterUpper(
                                                WorkshopUi::PartDisplayName(variant->Name)),
                                            entry != nullptr ? entry->Icon.sprite : nullptr,
                                            GlobalData::PartCount(variant->Name), open);
                    if (item == nullptr) continue;
                    item->ShowPriceAndDelivery(WorkshopUi::PartUnitPrice(variant->Price),
                                               WorkshopUi::PartDeliverySeconds(variant->Name));
                    if (!startParameter->neededPart.empty() && variant->Name == startParameter->neededPart) {
                        item->SetNeeded(true);
                        // An index into rows, which counts headers too, not into partShopItems.
                        // For the third part under the first header, rows holds four entries by
                        // now and the index is 3.
                        neededRow = c->rows.size() - 1;
                        hasNeededRow = true;
                    }
                }
            }
        }
    }
    c->rows.Arrange();
    c->rows.ShowRowsInView();
}

// Finds the row by its active marker rather than by neededRow, so it gives null when no row is
// marked.
GameUI::PartShopItem* PartsShopState::NeededItem() const {
    auto* c = const_cast<PartsShopState*>(this)->connector();
    if (c == nullptr) return nullptr;
    for (auto& item : c->partShopItems)
        if (auto* i = item.Get(); i != nullptr && i->neededGO && i->neededGO->activeSelf()) return i;
    return nullptr;
}

void PartsShopState::UpdateState() {
    BaseUIState::UpdateState();
    DeliveryData::Update();
    auto* c = connector();
    // Rows are shown before the stock is written, so a row that has just scrolled into sight gets
    // its current count in the same frame; inactive rows are passed over.
    c->rows.ShowRowsInView();
    for (auto& item : c->partShopItems)
        if (auto* i = item.Get(); i != nullptr && i->part != nullptr && i->gameObject()->activeSelf())
            i->ShowStock(GlobalData::PartCount(i->part->Name));
}

void PartsShopState::UnfreezeState() {
    BaseUIState::UnfreezeState();
    // The rebuilt list stays where the player left it.
    auto* content = dynamic_cast<eng::RectTransform*>(connector()->partItemParent.Get());
    // Read before BuildList, which resets the rows. The content object outlives the rebuild, since
    // ClearList destroys its children and not the parent itself.
    eng::vec2 scrolled = content != nullptr ? content->anchoredPosition() : eng::vec2(0);
    BuildList();
    if (content != nullptr) content->SetAnchoredPosition(scrolled);
    connector()->rows.ShowRowsInView();
    rowGuard.Arm();
}

void PartsShopState::OnPartClick(const std::string& partName) {
    // The guard comes before the lookup, so even a press whose part is not found starts the
    // double-tap window.
    if (!rowGuard.Accept()) return;
    auto* parts = GameConfig::partsConfig.Get();
    Part* part = parts != nullptr ? parts->GetPart(partName) : nullptr;
    if (part == nullptr) return;
    auto parameter = std::make_shared<OrderPartStateStartParameter>();
    parameter->part = part;
    parameter->isGameplay = startParameter && startParameter->isGameplay;
    parameter->fromCatalogue = true;
    Manager::Get<StateMachineManager>()->PushState<OrderPartState>(parameter);
}

// During a job, going back just uncovers the screen below; otherwise the garage state is set after
// the pop. The choice is made when the transition is asked for, not when it runs.
TopBarController::OnReturnTransition PartsShopState::topBarOnReturnTransition() {
    if (startParameter && startParameter->isGameplay)
        return [] { Manager::Get<StateMachineManager>()->PopState(); };
    return [] {
        Manager::Get<StateMachineManager>()->PopState();
        Manager::Get<StateMachineManager>()->SetState<GarageState>();
    };
}
