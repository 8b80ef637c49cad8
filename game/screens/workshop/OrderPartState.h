#pragma once
// Buying n units of one part: the unit price with the pricing multiplier, the stock and the time to
// the next delivery; the order puts all units on one delivery due after the slot's delivery time.
// Opened from the parts shop and, during a job, from the replace screen (then the job clock runs). In
// the shop, a part whose slot waits for a tool shows which one and cannot be ordered.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Part.h"
#include "game/economy/Tool.h"
#include "game/screens/kit/GameplayState.h"
#include "game/screens/workshop/PressGuard.h"

class OrderPartStateStartParameter : public StartParameter {
public:
    Gameplay::Part* part = nullptr;  // a catalogue entry or a part of the workshop car
    bool isGameplay = false;
    // Chosen from the parts shop's list (also when the shop was opened during a job): a locked row
    // stays locked. Only the replace screen's own part skips the lock.
    bool fromCatalogue = false;
};

class OrderPartStateConnector : public UIConnector {
public:
    eng::Handle<eng::Text> partName, quantity, price, deliveryInfo;
    eng::Handle<eng::Text> deliveryTime;  // how long an order takes, shown before it is placed
    eng::Handle<eng::Text> lockInfo;      // why the part cannot be ordered yet
    eng::Handle<eng::Image> partIcon;
    eng::Handle<eng::Button> increaseQuantityButton, decreaseQuantityButton, cancelButton, orderButton;
    std::function<void()> onIncreaseQuantityButton, onDecreaseQuantityButton, onCancelButton, onOrderButton;

    void EnableOrderButton(bool enabled);

protected:
    void Awake() override;
};

class OrderPartState : public GameplayState<OrderPartStateConnector> {
public:
    std::shared_ptr<OrderPartStateStartParameter> startParameter;
    int quantity = 1;
    int partPrice = 0;
    int partCount = 0;

    bool canLose() const override { return startParameter && startParameter->isGameplay; }
    bool hasBackgroundOverlay() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override {
        return canLose() ? TopBarController::TopBarMode::All : TopBarController::TopBarMode::BackAndCoins;
    }

    // The parameter with its part is required.
    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;

    void OnCancel();
    void OnDecreaseQuantity();
    void OnIncreaseQuantity();
    void OnOrder();
    // The price of one unit: the part's price times the pricing multiplier, truncated.
    static int UnitPrice(int price, float multiplier);
    // The tool the part's slot waits for, or null when the part can be ordered. A part ordered from
    // the replace screen is never locked: it belongs to the job's car, which the job list offered
    // because the player's tools open it. A row of the shop's list is, even during a job.
    Gameplay::Tool* RequiredTool() const;

private:
    void ShowQuantity();
    void ShowDeliveryInfo();
    void ShowLock();

    Gameplay::PressGuard pressGuard;
};
