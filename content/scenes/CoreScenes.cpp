/*
 * Registers the start-up and main scenes together with the shared set-up they rely on, and builds
 * the object tree of the main one. RegisterCoreScenes names two layers, publishes the ad settings
 * text as a resource, sets the factory for the ad platform object and hands the scene manager one
 * builder function per scene. "Initial" makes a single StartGame object, while "MainScene" runs
 * BuildMainScene. That builder creates the catalogue first, then a "Managers" root whose children
 * are added in dependency order, and finally two root objects that stand beside that tree.
 */
#include "content/scenes/CoreScenes.h"

#include <memory>
#include <string>

#include "content/assembly/CatalogueScene.h"
#include "content/audio/AudioContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/HeyzapManager.h"
#include "game/ads/HeyzapManagerV2.h"
#include "game/ads/TapjoyManager.h"
#include "game/ads/VuzodFiles.h"
#include "game/core/CanvasManager.h"
#include "game/core/FacebookManager.h"
#include "game/core/PatternsManager.h"
#include "game/core/ScreenOrientationManager.h"
#include "game/core/StateMachineManager.h"
#include "game/crosspromo/CrosspromoManager.h"
#include "game/engagement/FeedbackManager.h"
#include "game/localization/TranslationsManager.h"
#include "game/localization/TranslationsSwapperController.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/model/game/ModelManager.h"
#include "game/notifications/LocalNotificationsManager.h"
#include "game/notifications/RetentionNotificationsManager.h"
#include "game/platform/AdComponent.h"
#include "game/platform/GameEntry.h"
#include "game/platform/PlatformDesktop.h"
#include "game/screens/endjob/FailureState.h"
#include "game/screens/endjob/ScoreState.h"
#include "game/screens/endjob/SuccessState.h"
#include "game/screens/endjob/TutorialSuccessState.h"
#include "game/screens/frontend/TitleState.h"
#include "game/screens/garage/ChooseGarageState.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/screens/jobs/JobDetailsState.h"
#include "game/screens/kit/CommonUIManager.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/kit/LoadingState.h"
#include "game/screens/kit/StartGame.h"
#include "game/screens/kit/StoreNotice.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/RateUsState.h"
#include "game/screens/popups/SettingsPopupState.h"
#include "game/screens/popups/SupportState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/testdrive/TestDrivePopupState.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/screens/workshop/AnalysisResultsState.h"
#include "game/screens/workshop/OrderPartState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/ReplacePartState.h"
#include "game/screens/workshop/ToolsShopState.h"
#include "game/telemetry/ErrorsTrackerManager.h"
#include "game/telemetry/StatsManager.h"
#include "game/telemetry/TotalPlaytimeManager.h"
#include "game/ui/ColorManager.h"

namespace content::scenes {

namespace {
using namespace Common::Managers;

// Used only if no layer is called "NoCollide" yet. Other code should look the layer up by name,
// because an earlier registration may have put it at another number.
constexpr int NO_COLLIDE_LAYER = 8;
// InstallDriveServices writes the same number for the "Render" name and may run first, so the two
// values must change together.
constexpr int RENDER_LAYER = 9;

// The ad networks' keys per game name. The desktop Tapjoy kit connects with any non-empty key.
constexpr const char* VUZOD_DATA = R"({
  "repairshop": {
    "strings": { "tapjoy.android.sdkkey": "desktop-tapjoy-key", "tapjoy.ios.sdkkey": "" },
    "ints": {}, "floats": {}, "bools": {}
  }
})";

// The publisher layer's entry object with its ad component on the desktop platform.
void AddGameFramework() {
    // Created without a parent, so this object is a root of its own and not a child of "Managers".
    auto* root = eng::GameObject::Create("Game Framework");
    root->AddComponent<GameFramework::GameEntry>();
    auto* ad = root->AddComponent<GameFramework::AdComponent>();
    // The field is set once AddComponent has returned, so code that runs inside AddComponent
    // cannot see Pc yet.
    ad->m_CurrentPlatformType = GameFramework::AppPlatform::Pc;
}

// Gives each manager its own named object under the root. The new component is returned so that
// the caller can set a field or reach its object in the same statement, as the orientation and the
// language switcher below do.
template <class M>
M* AddManager(eng::GameObject* root, const char* name) {
    return eng::GameObject::Create(name, root->transform())->AddComponent<M>();
}

// Puts the screen on its own child of the state machine's object and loads its UI template by
// resource path. S must have a uiTemplate member, or the call does not compile. The template is
// assigned after the component was added, so the constructor of S cannot read it.
template <class S>
S* AddScreen(eng::GameObject* machine, const char* name, const char* uiTemplate) {
    auto* screen = eng::GameObject::Create(name, machine->transform())->AddComponent<S>();
    screen->uiTemplate = eng::Resources::Load<eng::Template>(uiTemplate);
    return screen;
}

// The scene argument has no name because the builder does not use it: objects are made through
// GameObject::Create and placed by their parent transform. The order of the statements is the
// order in which the objects come into being, so a line cannot be moved without checking what it
// depends on.
void BuildMainScene(eng::Scene) {
    // The catalogue first: managers and screens read parts, garages and jobs from it as they start.
    content::BuildGameConfig();

    // The container component goes on the root before the first child is created, so it is there
    // when the first manager is added.
    auto* root = eng::GameObject::Create("Managers");
    root->AddComponent<ManagersContainer>();
    // Order matters: a manager comes after every manager it declares as a dependency.
    auto* machineObject = eng::GameObject::Create("StateMachine", root->transform());
    // The machine component is added before any screen, so it already exists when the first screen
    // is created under it.
    machineObject->AddComponent<StateMachineManager>();
    // The screens are created here, but none is entered: this function calls neither SetState nor
    // PushState. The services name a screen by its type when they push it, so a new screen type
    // needs its own line in this list, with the path of its UI template.
    AddScreen<LoadingState>(machineObject, "LoadingState", "UI/LoadingScreen");
    AddScreen<LoadLevelState>(machineObject, "LoadLevelState", "UI/LoadLevelScreen");
    AddScreen<TitleState>(machineObject, "TitleState", "UI/TitleScreen");
    AddScreen<TestDrivePopupState>(machineObject, "TestDrivePopupState", "UI/TestDrivePopup");
    // The test drive takes a second template, for its camera. AddScreen returns the concrete type,
    // which is what makes cameraTemplate reachable here.
    AddScreen<TestDriveState>(machineObject, "TestDriveState", "UI/TestDriveScreen")->cameraTemplate =
        eng::Resources::Load<eng::Template>("TestDriveCamera");
    AddScreen<FixPartMinigameState>(machineObject, "FixPartMinigameState", "UI/FixPartMinigame");
    AddScreen<GarageState>(machineObject, "GarageState", "UI/GarageScreen");
    AddScreen<ChooseGarageState>(machineObject, "ChooseGarageState", "UI/ChooseGarageScreen");
    AddScreen<ChooseJobState>(machineObject, "ChooseJobState", "UI/ChooseJobScreen");
    AddScreen<JobDetailsState>(machineObject, "JobDetailsState", "UI/JobDetailsScreen");
    AddScreen<SuccessState>(machineObject, "SuccessState", "UI/SuccessScreen");
    AddScreen<ScoreState>(machineObject, "ScoreState", "UI/ScoreScreen");
    AddScreen<FailureState>(machineObject, "FailureState", "UI/FailureScreen");
    AddScreen<TutorialSuccessState>(machineObject, "TutorialSuccessState", "UI/TutorialSuccessScreen");
    AddScreen<GenericPopupState>(machineObject, "GenericPopupState", "UI/GenericPopup");
    AddScreen<WatchXAdsPopUpState>(machineObject, "WatchXAdsPopUpState", "UI/WatchAdsPopup");
    AddScreen<RateUsState>(machineObject, "RateUsState", "UI/RateUsScreen");
    AddScreen<SupportState>(machineObject, "SupportState", "UI/SupportScreen");
    AddScreen<SettingsPopupState>(machineObject, "SettingsPopupState", "UI/SettingsPopup");
    AddScreen<RepairCarOverviewState>(machineObject, "RepairCarOverviewState", "UI/RepairCarOverview");
    AddScreen<ReplacePartState>(machineObject, "ReplacePartState", "UI/ReplacePart");
    AddScreen<AnalysisResultsState>(machineObject, "AnalysisResultsState", "UI/AnalysisResults");
    AddScreen<PartsShopState>(machineObject, "PartsShopState", "UI/PartsShop");
    AddScreen<OrderPartState>(machineObject, "OrderPartState", "UI/OrderPart");
    AddScreen<ToolsShopState>(machineObject, "ToolsShopState", "UI/ToolsShop");
    AddScreen<OrderToolState>(machineObject, "OrderToolState", "UI/OrderTool");
    AddManager<CanvasManager>(root, "CanvasManager");
    AddManager<CommonUIManager>(root, "CommonUIManager");
    // The manager has to exist before its orientation can be written, so landscape is set on the
    // pointer that AddManager returns.
    AddManager<ScreenOrientationManager>(root, "ScreenOrientationManager")->orientation =
        ScreenOrientationManager::EOrientation::LANDSCAPE;
    AddManager<ColorManager>(root, "ColorManager");
    // The developer's language switcher watches keys and touches next to the manager it switches.
    AddManager<TranslationsManager>(root, "TranslationsManager")
        ->gameObject()
        ->AddComponent<Common::Localization::TranslationsSwapperController>();
    // The audio managers come from their own helper, which receives the root's transform. Its
    // place in the list counts like that of any other manager: after the translations and before
    // the model.
    content::audio::AudioContent::AddManagers(root->transform());
    // The model goes in ahead of the ad, statistics and notification managers. Before moving it
    // down, check the dependencies that those managers declare.
    AddManager<ModelManager>(root, "ModelManager");
    AddManager<ConnectionInfoManager>(root, "ConnectionInfoManager");
    AddManager<AdMobManager>(root, "AdMobManager");
    AddManager<HeyzapManager>(root, "HeyzapManager");
    AddManager<HeyzapManagerV2>(root, "HeyzapManagerV2");
    AddManager<TapjoyManager>(root, "TapjoyManager");
    AddManager<StatsManager>(root, "StatsManager");
    AddManager<LocalNotificationsManager>(root, "LocalNotificationsManager");
    AddManager<RetentionNotificationsManager>(root, "RetentionNotificationsManager");
    AddManager<Common::Crosspromo::CrosspromoManager>(root, "CrosspromoManager");
    AddManager<FeedbackManager>(root, "FeedbackManager");
    AddManager<TotalPlaytimeManager>(root, "TotalPlaytimeManager");
    AddManager<ErrorsTrackerManager>(root, "ErrorsTrackerManager");
    AddManager<FacebookManager>(root, "FacebookManager");
    AddManager<PatternsManager>(root, "PatternsManager");
    // Runs after the last manager. It takes no parent and leaves the tree under "Managers" as it
    // is.
    AddGameFramework();
    // Watches the store for the whole run and tells the player when progress is not being saved.
    eng::GameObject::Create("StoreNotice")->AddComponent<StoreNotice>();
}
}  // namespace

// Fills shared registries and creates no game object itself, so it must run before either scene is
// loaded by name. The objects appear later, when a scene's builder runs.
void RegisterCoreScenes() {
    // The layer of the car's parts (taps are cast against it alone) and the one the minigame camera
    // alone sees.
    if (eng::LayerMask::NameToLayer("NoCollide") < 0)
        eng::LayerMask::SetLayerName(NO_COLLIDE_LAYER, "NoCollide");
    // NameToLayer gives a negative number for an unknown name, so a name that is already
    // registered keeps its layer. If "Render" already sits on 9, the test 9 < 0 fails and nothing
    // is renamed, which also makes a repeated call harmless to the layers.
    if (eng::LayerMask::NameToLayer("Render") < 0) eng::LayerMask::SetLayerName(RENDER_LAYER, "Render");
    // The text is copied into a shared string, so the resource owns its own characters.
    // InstallAdsServices registers the same resource name from its own constant; a change to one
    // text must be made in the other too.
    eng::Resources::RegisterValue<std::string>(VuzodFiles::RESOURCE_NAME,
                                               std::make_shared<std::string>(VUZOD_DATA));
    // InstallHubServices assigns this same slot. Both factories make a PlatformDesktop, so it does
    // not matter which assignment comes last as long as they stay alike.
    GameFramework::AdComponent::platformFactory = [] {
        return std::make_unique<GameFramework::PlatformDesktop>();
    };
    // The start-up scene holds one object with one component; whatever happens next begins in
    // StartGame.
    eng::SceneManager::RegisterScene(
        "Initial", [](eng::Scene) { eng::GameObject::Create("StartGame")->AddComponent<StartGame>(); });
    // Only the function is handed over here, so the catalogue and the managers are built when the
    // scene loads and not at registration.
    eng::SceneManager::RegisterScene("MainScene", BuildMainScene);
}

}  // namespace content::scenes
