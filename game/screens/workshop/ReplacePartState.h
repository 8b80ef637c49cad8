#pragma once
// Replacing a part below 50 %: shows the part, the stock and any delivery on its way; orders more
// (the part order screen in job mode), fits one from stock (health 100 % in place) or pays a flat
// price to have the earliest pending batch at once. Pushed by the repair overview.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Part.h"
#include "game/localization/TranslateText.h"
#include "game/screens/kit/GameplayState.h"
#include "game/screens/workshop/PressGuard.h"

class ReplacePartStateStartParameter : public StartParameter {
public:
    Gameplay::Part* part = nullptr;  // a part of the workshop car, which outlives the screen
};

class ReplacePartStateConnector : public UIConnector {
public:
    eng::Handle<eng::Image> partImage;
    eng::Handle<eng::Text> partName;
    eng::Handle<eng::Text> deliveryInfo;
    eng::Handle<eng::Button> orderButton;
    eng::Handle<eng::Button> getInstantlyButton;
    eng::Handle<eng::Button> useButton;
    eng::Handle<eng::Button> shopButton;  // the parts shop with this part marked
    eng::Handle<Common::Localization::TranslateText> getInstantlyText;
    std::function<void()> onOrderButton, onGetInstantlyButton, onUseButton, onShopButton;

    void EnableGetInstantlyButton(bool enabled);
    // Enabled: white and clickable; disabled: (0.4, 0.4, 0.4, 0.6) and not clickable.
    void EnableUseButton(bool enabled);

protected:
    void Awake() override;
};

class ReplacePartState : public GameplayState<ReplacePartStateConnector> {
public:
    std::shared_ptr<ReplacePartStateStartParameter> startParameter;
    int partCount = 0;
    int getInstantPrice = 0;

    bool hasBackgroundOverlay() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override { return TopBarController::TopBarMode::All; }

    // The parameter with its part is required.
    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    void UnfreezeState() override;

    void OnOrder();
    // The parts shop in job mode, scrolled to this part.
    void OnShop();
    void OnUse();
    void OnGetInstantly();

private:
    void ShowPartInformation();
    void UpdateDeliveryInformation();

    Gameplay::PressGuard instantGuard, useGuard;
};
