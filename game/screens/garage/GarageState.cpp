/*
 * Opens the other screens from the hub's buttons and keeps one orbit camera for the loaded garage.
 * StartState makes the camera or reuses it, UpdateState drives it each frame, and UnfreezeState
 * ties it to the drag button again after another screen has covered the hub. The camera's wrapper
 * belongs to this state but its scene object lies in "Initial", so code that clears that scene
 * decides when a new one is needed.
 */
#include "game/screens/garage/GarageState.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/FindManager.h"
#include "game/core/ManagersContainer.h"
#include "game/core/OptionalManager.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/TimeBasedAdRequirementsModule.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/frontend/TitleState.h"
#include "game/screens/garage/ChooseGarageState.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/screens/popups/ServiceNotices.h"
#include "game/screens/popups/SettingsPopupState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/ToolsShopState.h"
#include "game/telemetry/TotalPlaytimeManager.h"
#include "game/workshop/camera/DeactivatePlatformWhenUnderGround.h"

// The helper captures the callback member by reference, not its value, so what StartState assigns
// later is what runs. The reference points into this connector, so bind must be given its members
// and not temporaries.
void GarageStateConnector::Awake() {
    auto bind = [](eng::Handle<eng::Button>& button, OnClicked& callback) {
        if (auto* b = button.Get())
            b->onClick.Add([&callback] {
                if (callback) callback();
            });
    };
    bind(jobsButton, onJobsButton);
    bind(shopButton, onShopButton);
    bind(toolsButton, onToolsButton);
    bind(leaderboardsButton, onLeaderboardsButton);
    bind(changeGarageButton, onChangeGarageButton);
    bind(settingsButton, onSettingsButton);
}

// Clearing "Initial" takes the camera copy with it, so the next visit to the hub builds a fresh
// one.
TopBarController::OnReturnTransition GarageState::topBarOnReturnTransition() {
    return [] {
        machine()->SetState<TitleState>();
        EndGameplay::DestroyAllGarages();
        EndGameplay::ClearInitialScene();
    };
}

// No advert is allowed until the model has its settings. Playtime is passed in whole seconds with
// the fraction dropped, so 95.8 counts as 95, and a missing playtime manager counts as 0.
bool GarageState::CanShowAd(const std::string& contextId) {
    auto* model = Common::Managers::OptionalManager<Common::Managers::ModelManager>();
    if (model == nullptr || !model->settings()) return false;
    auto* playtime = Common::Managers::FindManager<Common::Managers::TotalPlaytimeManager>();
    int seconds = playtime != nullptr ? static_cast<int>(playtime->GetTotalPlaytime()) : 0;
    return model->timeBasedAdRequirements->HasToShowAdForContext(contextId, seconds);
}

void GarageState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    GarageStateConnector* ui = connector();
    ui->onJobsButton = [] { machine()->PushState<ChooseJobState>(); };
    ui->onLeaderboardsButton = [] { Common::GameUI::ShowLeaderboardsUnavailable(); };
    ui->onShopButton = [] { machine()->PushState<PartsShopState>(); };
    ui->onChangeGarageButton = [] { machine()->PushState<ChooseGarageState>(); };
    ui->onToolsButton = [] { machine()->PushState<ToolsShopState>(); };
    ui->onSettingsButton = [] { machine()->PushState<SettingsPopupState>(); };
    SetUpCamera();
}

// Both functions hold a handle to the button and test it on every call. With no button the area
// reads as not pressed and has no finger list, so the camera can go on asking.
Gameplay::DragArea GarageState::RotateArea() {
    eng::Handle<GameUI::SimpleRepeatButton> drag(connector() != nullptr ? connector()->rotateButton.Get()
                                                                        : nullptr);
    return {[drag] { return drag && drag->pressed; },
            [drag]() -> const std::vector<int>* { return drag ? &drag->fingerIds : nullptr; }};
}

void GarageState::SetUpCamera() {
    // The wrapper can remain after its scene object has been destroyed, so both are checked. A
    // live camera keeps its state and is only given the current button.
    if (garageCamera && garageCamera->cameraController) {
        garageCamera->dragButton = RotateArea();
        return;
    }
    auto* garage = eng::FindObjectOfType<Gameplay::GarageConfig>();
    auto* config = Gameplay::GameConfig::instance.Get();
    // All of these are needed to place a camera. On failure the hub still opens with its buttons,
    // and UpdateState skips the camera.
    if (garage == nullptr || !garage->carPivot || config == nullptr || !config->cameraTemplate) {
        eng::Log::Error("The garage hub found no GarageConfig in the loaded scenes; it has no camera.");
        return;
    }
    // The copy lands in the active scene, "Initial", which every garage change empties.
    eng::GameObject* copy = config->cameraTemplate->Instantiate();
    eng::GameObject* pivot = garage->carPivot->gameObject();
    garageCamera = std::make_unique<Gameplay::GarageCamera>(garage->cameraConfig, pivot, copy, RotateArea());
    // The platform is searched for from the pivot up through its parents. A garage without one
    // simply gets no hiding component on its camera.
    eng::MeshRenderer* platform = pivot->GetComponentInParent<eng::MeshRenderer>();
    if (platform != nullptr)
        copy->AddComponent<Gameplay::DeactivatePlatformWhenUnderGround>()->Init(platform->gameObject());
}

void GarageState::UpdateState() {
    BaseUIState::UpdateState();
    // Tried on every frame, since the playtime that CanShowAd passes on keeps growing while the
    // player stays in the hub.
    TryToShowAd();
    if (garageCamera && garageCamera->cameraController) garageCamera->Update();
}

// The camera is kept as it was and only its drag area is taken anew from the connector.
void GarageState::UnfreezeState() {
    BaseUIState::UnfreezeState();
    if (garageCamera && connector() != nullptr) garageCamera->dragButton = RotateArea();
}
