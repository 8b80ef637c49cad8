#pragma once
// The garage choice: every garage as a panel with its picture, price and lock; locked garages are
// bought for coins (or the player is sent to earn them), unlocked ones are switched to.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/kit/BaseUIState.h"

class ChooseGarageItem : public eng::Behaviour {
public:
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> garageImage;
    eng::Handle<eng::GameObject> lockOverlay;
    eng::Handle<eng::Text> price;
    // Badges over the picture of a garage the player owns, the current one marked apart; the price
    // text stays as it is, so without them an owned garage reads as one still for sale.
    eng::Handle<eng::GameObject> ownedBadge;
    eng::Handle<eng::GameObject> currentBadge;
};

class ChooseGarageStateConnector : public UIConnector {
public:
    eng::TemplatePtr garagePanelTemplate;
    eng::Handle<eng::Transform> garagePanelsParent;
    std::function<void(int index)> onGarageClicked;
};

class ChooseGarageState : public BaseUIState<ChooseGarageStateConnector> {
public:
    bool hasBackground() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndCoins;
    }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override;

    void StartState(StartParameterPtr parameter) override;
    void RefreshPanels();
    void OnGarageClicked(int index);

    static int GaragePrice(int index);

private:
    void ShowBuyPopup(int index);
    static void SwitchTo(int index);
};
