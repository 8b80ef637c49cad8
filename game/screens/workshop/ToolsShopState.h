#pragma once
// The tools of the garage hub in their buying order: owned, buyable (the first tool, or the one after
// an owned tool) or locked; a click opens the tool's order screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/economy/Tool.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/screens/workshop/PressGuard.h"
#include "game/screens/workshop/ToolShopItem.h"

class ToolsShopStateConnector : public UIConnector {
public:
    eng::TemplatePtr toolItemTemplate;
    eng::Handle<eng::Transform> toolItemParent;
    std::function<void(Gameplay::Tool* tool)> onToolClick;
    std::vector<eng::Handle<GameUI::ToolShopItem>> toolShopItems;

    GameUI::ToolShopItem* AddTool(Gameplay::Tool* tool, const std::string& translatedName,
                                  std::shared_ptr<const eng::Sprite> sprite, bool owned, bool unlocked);
    void ClearList();
};

class ToolsShopState : public BaseUIState<ToolsShopStateConnector> {
public:
    bool hasBackground() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndCoins;
    }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override;

    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    void UnfreezeState() override;
    void OnToolClick(Gameplay::Tool* tool);
    void BuildList();

private:
    // The on-the-way badges with their countdowns.
    void ShowDeliveries();

    Gameplay::PressGuard rowGuard;
};
