#pragma once
// The success screen: pays the job's reward and counts the job as soon as it opens, stops the game
// clock, and leads on to the score. The coin counter shows the payment once the advert that opens with
// the screen is gone: it counts up from the old balance beside a "+N".
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/kit/BaseUIState.h"

class SuccessStateStartParameter : public StartParameter {
public:
    bool goToTutorialSuccess = false;
};

// Shared by the success and failure screens.
class EndOfJobConnector : public UIConnector {
public:
    eng::Handle<eng::Image> customerPhoto;
    eng::Handle<eng::Text> description;
    eng::Handle<eng::Button> acceptButton;
    std::function<void()> onAcceptButton;

protected:
    void Awake() override;
};

class SuccessStateConnector : public EndOfJobConnector {
public:
    eng::Handle<eng::Text> rewardText;  // "+N" under the coin counter, shown while the reward counts in

protected:
    // An interstitial is asked for whenever the success view is shown.
    void OnEnable() override;
};

class SuccessState : public BaseUIState<SuccessStateConnector> {
public:
    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override { return TopBarController::TopBarMode::Coins; }

    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    float endTime() const { return endedAt; }
    bool rewardShown() const { return rewardCounted; }

private:
    void OnAccept();
    void CountRewardIn();

    std::shared_ptr<SuccessStateStartParameter> startParameter;
    float endedAt = 0;
    int reward = 0;
    bool rewardCounted = false;
};
