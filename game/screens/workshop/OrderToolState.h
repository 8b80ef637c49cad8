#pragma once
// Buying a tool: its price and delivery time; once ordered (or opened while one is on its way) the
// button offers instant delivery at the instant price. Opened from the tools shop.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BaseUIState.h"
#include "game/economy/Tool.h"

class OrderToolStateStartParameter : public StartParameter {
public:
    Gameplay::Tool* tool = nullptr;  // a catalogue tool, alive for the whole run
};

class OrderToolStateConnector : public UIConnector {
public:
    eng::Handle<eng::Text> toolName, price, deliveryInfo;
    eng::Handle<eng::Image> toolIcon;
    eng::Handle<eng::Button> cancelButton, orderButton;
    std::function<void()> onCancelButton, onOrderButton;

    void EnableOrderButton(bool enabled);

protected:
    void Awake() override;
};

class OrderToolState : public BaseUIState<OrderToolStateConnector> {
public:
    std::shared_ptr<OrderToolStateStartParameter> startParameter;
    int toolPrice = 0;
    bool isOrdered = false;

    bool hasBackgroundOverlay() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override { return TopBarController::TopBarMode::BackAndCoins; }

    // The parameter with its tool is required.
    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;

    void OnCancel();
    void OnOrder();
    void OnGetItNow();

private:
    void ShowDeliveryInfo();
    void ShowPrice();
    void UpdateOrderButton();
};
