#pragma once
// Buying a tool: its price and delivery time; once ordered (or opened while one is on its way) the
// button offers instant delivery at the instant price. A tool whose predecessor in the list is not
// owned shows why and cannot be ordered. Opened from the tools shop.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Tool.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/screens/workshop/PressGuard.h"

class OrderToolStateStartParameter : public StartParameter {
public:
    Gameplay::Tool* tool = nullptr;  // a catalogue tool, alive for the whole run
};

class OrderToolStateConnector : public UIConnector {
public:
    eng::Handle<eng::Text> toolName, price, deliveryInfo;
    // What the price is for (an order or the instant delivery), and why the tool cannot be ordered yet.
    eng::Handle<eng::Text> priceCaption, lockInfo;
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
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndCoins;
    }

    // The parameter with its tool is required.
    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;

    void OnCancel();
    void OnOrder();
    void OnGetItNow();

    // The tool that must be owned first, or null when this one can be ordered.
    Gameplay::Tool* MissingPreviousTool() const;

private:
    void ShowDeliveryInfo();
    void ShowPrice();
    void ShowOrderMode();
    void ShowInstantMode();
    void UpdateOrderButton();

    Gameplay::PressGuard pressGuard;
};
