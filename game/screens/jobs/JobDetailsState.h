/*
 * Declares the details screen in three parts: a start parameter with the caller's choices, a
 * connector with the widgets, and the state that joins them. The caller's onAccept is copied into
 * the connector at the start, while onReturn is read from the kept parameter when the player goes
 * back.
 */
#pragma once
// One offer in full (customer, complaint, area, time, reward) with the accept button; the workshop
// opens it for the running job without that button.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Picture.h"
#include "game/screens/kit/BaseUIState.h"

class JobDetailsStateStartParameter : public StartParameter {
public:
    // Optional: when empty, going back pops this one screen.
    std::function<void()> onReturn;
    // Copied when the screen starts, so assigning it afterwards has no effect on the open screen.
    std::function<void()> onAccept;
    bool showAcceptButton = true;
};

class JobDetailsStateConnector : public UIConnector {
public:
    eng::Handle<eng::Image> customerPhoto;
    eng::Handle<eng::Text> timeLimit;
    eng::Handle<eng::Text> reward;
    eng::Handle<eng::Text> description;
    eng::Handle<eng::Text> areaText;
    eng::Handle<eng::Button> acceptButton;
    std::function<void()> onAccept;

    void ApplyJob(const Gameplay::Picture& photo, float time, int rew, const std::string& desc,
                  const std::string& area);

protected:
    void Awake() override;
};

class JobDetailsState : public BaseUIState<JobDetailsStateConnector> {
public:
    // With the overlay on and the background off, BaseUIState hides the shared background and
    // shows just the overlay.
    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndCoins;
    }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override;

    // The parameter is required.
    void StartState(StartParameterPtr parameter) override;

private:
    std::shared_ptr<JobDetailsStateStartParameter> startParameter;
};
