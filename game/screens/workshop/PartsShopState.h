#pragma once
// The parts catalogue: every part under the header of its area, with its stock, unit price and delivery
// time; the unlocked parts first, then those whose slot waits for a tool. A click opens the part's
// order screen. Opened from the garage hub, or during a job from the replace screen, which names the
// part the job needs: that row is marked and scrolled into sight. Settles deliveries every frame and
// rebuilds after an order. Only the rows in sight are laid out (the list is long).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Part.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/screens/workshop/PartShopItem.h"
#include "game/screens/workshop/PressGuard.h"
#include "game/ui/widgets/VisibleRowsList.h"

class PartsShopStateStartParameter : public StartParameter {
public:
    std::string neededPart;   // the part the job needs; empty from the hub
    bool isGameplay = false;  // opened during a job: back returns to the replace screen
};

class PartsShopStateConnector : public UIConnector {
public:
    eng::TemplatePtr partItemTemplate;
    eng::TemplatePtr partHeaderTemplate;  // an area's header: a text under "{0}"-free styling
    eng::Handle<eng::Transform> partItemParent;
    eng::Handle<eng::RectTransform> partListViewport;
    std::function<void(const std::string& partName)> onPartClick;
    std::vector<eng::Handle<GameUI::PartShopItem>> partShopItems;
    GameUI::VisibleRowsList rows;  // headers and items in the order shown

    GameUI::PartShopItem* AddPart(const Gameplay::Part* part, const std::string& translatedName,
                                  std::shared_ptr<const eng::Sprite> sprite, int owned, bool unlocked);
    // A header over the parts of one area; locked marks the area's parts that wait for a tool.
    eng::GameObject* AddHeader(const std::string& areaName, bool locked);
    void ClearList();
};

class PartsShopState : public BaseUIState<PartsShopStateConnector> {
public:
    bool hasBackground() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndCoins;
    }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override;

    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    void UnfreezeState() override;
    void OnPartClick(const std::string& partName);
    void BuildList();

    // The row of the part the job needs, if the list has it.
    GameUI::PartShopItem* NeededItem() const;

private:
    std::shared_ptr<PartsShopStateStartParameter> startParameter;
    std::size_t neededRow = 0;
    bool hasNeededRow = false;
    Gameplay::PressGuard rowGuard;
};
