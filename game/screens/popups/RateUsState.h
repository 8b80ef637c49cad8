#pragma once
// A row of stars; 1 to 4 stars lead to the support form without its e-mail field.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/kit/BaseUIState.h"

class RateUsStateConnector : public UIConnector {
public:
    eng::Handle<eng::Button> returnButton;
    // Star n is element n - 1; each star's first child is its lit image.
    std::vector<eng::Handle<eng::Button>> starsButtons;
    eng::Handle<eng::Button> applyButton;
    std::function<void(int stars)> onApplyButtonClicked;
    std::function<void()> onReturnButtonClicked;
    int lastSelected = -1;

    void ShowStars();

protected:
    void Awake() override;
    void Update() override;
};

class RateUsState : public BaseUIState<RateUsStateConnector> {
public:
    bool hasBackground() const override { return true; }
    bool hasBackgroundOverlay() const override { return false; }

    void StartState(StartParameterPtr parameter) override;
    void OnApply(int stars);
};
