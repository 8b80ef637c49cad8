#include "game/screens/garage/GarageState.h"

#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/ManagersContainer.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/frontend/TitleState.h"
#include "game/screens/garage/ChooseGarageState.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/telemetry/TotalPlaytimeManager.h"
#include "game/ui/widgets/FindManager.h"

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

TopBarController::OnReturnTransition GarageState::topBarOnReturnTransition() {
    return [] {
        machine()->SetState<TitleState>();
        EndGameplay::DestroyAllGarages();
        EndGameplay::ClearInitialScene();
    };
}

bool GarageState::CanShowAd(const std::string& contextId) {
    auto& services = ScreenServices::Get();
    if (!services.hasToShowTimeBasedAdForContext) return false;
    auto* playtime = GameUI::FindManager<Common::Managers::TotalPlaytimeManager>();
    int seconds = playtime != nullptr ? static_cast<int>(playtime->GetTotalPlaytime()) : 0;
    return services.hasToShowTimeBasedAdForContext(contextId, seconds);
}

void GarageState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    GarageStateConnector* ui = connector();
    ui->onJobsButton = [] { machine()->PushState<ChooseJobState>(); };
    ui->onLeaderboardsButton = [] {};
    ui->onShopButton = [] {
        auto& services = ScreenServices::Get();
        if (services.pushPartsShop) services.pushPartsShop();
    };
    ui->onChangeGarageButton = [] { machine()->PushState<ChooseGarageState>(); };
    ui->onToolsButton = [] {
        auto& services = ScreenServices::Get();
        if (services.pushToolsShop) services.pushToolsShop();
    };
    ui->onSettingsButton = [] {
        auto& services = ScreenServices::Get();
        if (services.pushSettingsPopup) services.pushSettingsPopup();
    };
    SetUpCamera();
}

void GarageState::SetUpCamera() {
    if (cameraCopy) return;
    auto* garage = eng::FindObjectOfType<Gameplay::GarageConfig>();
    auto* config = Gameplay::GameConfig::instance.Get();
    if (garage == nullptr || config == nullptr || !config->cameraTemplate) {
        eng::Log::Error("The garage hub found no GarageConfig in the loaded scenes; it has no camera.");
        return;
    }
    // The copy lands in the active scene, "Initial", which every garage change empties.
    eng::GameObject* copy = config->cameraTemplate->Instantiate();
    cameraCopy = copy;
    // A fixed framing of the car from the garage's camera settings.
    const Gameplay::GarageCameraConfig& framing = garage->cameraConfig;
    eng::vec3 pivot = garage->carPivot ? garage->carPivot->position() : eng::vec3(0);
    eng::vec3 target = pivot + framing.lookAtOffset;
    // Orbit angles as the workshop camera uses them: x tilts down from above, y turns around the car.
    float pitch = glm::radians(framing.xAngle), yaw = glm::radians(framing.startYAngle);
    eng::vec3 offset{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
    copy->transform()->SetPosition(target + offset * framing.distance);
    copy->transform()->LookAt(target);
}

void GarageState::UpdateState() {
    BaseUIState::UpdateState();
    TryToShowAd();
}

void GarageState::UnfreezeState() {
    BaseUIState::UnfreezeState();
}
