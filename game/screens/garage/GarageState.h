#pragma once
// The garage hub: the player's garage in 3D under the buttons for jobs, shops, leaderboards and the
// garage choice; the camera orbits the garage's car pivot under the player's drag.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/workshop/camera/GarageCamera.h"

class GarageStateConnector : public UIConnector {
public:
    using OnClicked = std::function<void()>;

    eng::Handle<eng::Button> jobsButton;
    eng::Handle<eng::Button> shopButton;
    eng::Handle<eng::Button> toolsButton;
    eng::Handle<eng::Button> leaderboardsButton;
    eng::Handle<eng::Button> changeGarageButton;
    eng::Handle<eng::Button> settingsButton;
    // The drag area that turns the camera.
    eng::Handle<GameUI::SimpleRepeatButton> rotateButton;

    OnClicked onJobsButton;
    OnClicked onShopButton;
    OnClicked onToolsButton;
    OnClicked onLeaderboardsButton;
    OnClicked onChangeGarageButton;
    OnClicked onSettingsButton;

protected:
    void Awake() override;
};

class GarageState : public BaseUIState<GarageStateConnector> {
public:
    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return false; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndCoins;
    }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override;
    bool CanShowAd(const std::string& contextId) override;

    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    void UnfreezeState() override;

    // The live camera copy of the garage, or none (clearing "Initial" destroys it).
    eng::GameObject* cameraObject() const {
        return garageCamera ? garageCamera->cameraController.Get() : nullptr;
    }
    Gameplay::GarageCamera* camera() const { return garageCamera.get(); }

private:
    void SetUpCamera();
    Gameplay::DragArea RotateArea();

    // Outlives the hub's visits; made again only once its camera copy is gone.
    std::unique_ptr<Gameplay::GarageCamera> garageCamera;
};
