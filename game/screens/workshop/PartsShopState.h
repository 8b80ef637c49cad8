#pragma once
// The parts catalogue of the garage hub: every part with its stock, the unlocked ones first; a click
// opens the part's order screen. Settles deliveries every frame and rebuilds after an order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/economy/Part.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/screens/workshop/PartShopItem.h"
#include "game/screens/workshop/PressGuard.h"

class PartsShopStateConnector : public UIConnector {
public:
    eng::TemplatePtr partItemTemplate;
    eng::Handle<eng::Transform> partItemParent;
    std::function<void(const std::string& partName)> onPartClick;
    std::vector<eng::Handle<GameUI::PartShopItem>> partShopItems;

    GameUI::PartShopItem* AddPart(const Gameplay::Part* part, const std::string& translatedName,
                                  std::shared_ptr<const eng::Sprite> sprite, int owned, bool unlocked);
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

private:
    Gameplay::PressGuard rowGuard;
};
