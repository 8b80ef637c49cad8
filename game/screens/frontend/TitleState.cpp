/*
 * Wires the title buttons, decides which optional ones are visible and loads the player's garage
 * scene on start. Taps go from the connector's listeners to callbacks set in StartState, except
 * for the settings button, which talks to the state machine itself. The advert flag lives in the
 * preferences under a key for each session, so it holds across repeated visits to the title.
 */
#include "game/screens/frontend/TitleState.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "game/audio/MusicManager.h"
#include "game/core/CanvasManager.h"
#include "game/core/FindManager.h"
#include "game/core/LoadAsync.h"
#include "game/core/OptionalManager.h"
#include "game/core/PlayerSession.h"
#include "game/crosspromo/CrosspromoManager.h"
#include "game/economy/GlobalData.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/LeaderboardsModule.h"
#include "game/model/modules/SeeOtherGamesModule.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/screens/popups/ServiceNotices.h"
#include "game/screens/popups/SettingsPopupState.h"
#include "game/telemetry/StatsManager.h"

// Callbacks are read when a button is tapped, so StartState may fill them in after the listeners
// are added. An unset one is skipped.
void TitleStateConnector::Awake() {
    if (auto* b = startButton.Get())
        b->onClick.Add([this] {
            if (onStartButtonClicked) onStartButtonClicked();
            eng::Log::Info("开始");
        });
    if (auto* b = seeOtherGamesButton.Get())
        b->onClick.Add([this] {
            if (onSeeOtherGamesButtonClicked) onSeeOtherGamesButtonClicked();
        });
    if (auto* b = leaderboardsButton.Get())
        b->onClick.Add([this] {
            if (onLeaderboardsButton) onLeaderboardsButton();
        });
    if (auto* b = settingsButton.Get())
        b->onClick.Add([] {
            if (auto* m = Common::Managers::FindManager<Common::Managers::StateMachineManager>())
                m->PushState<SettingsPopupState>();
        });
}

namespace {
using Common::Managers::FindManager;
using Common::Managers::ModelManager;
using Common::Managers::OptionalManager;
using Common::Managers::StateMachineManager;

// Answers null both for a missing model and for one that has no settings yet, so callers need a
// single null check before they use its modules.
ModelManager* LoadedModel() {
    auto* model = OptionalManager<ModelManager>();
    return model != nullptr && model->settings() ? model : nullptr;
}

// The session number is part of the key: session 7 uses "shown.title.ad.7". A new session
// therefore finds no stored value and starts as not shown, without anything having to reset the
// old flag.
std::string ShownAdKey() {
    return "shown.title.ad." + std::to_string(Common::PlayerSession::GetSessionNo());
}
}  // namespace

bool TitleState::shownAdThisSession() const {
    return eng::Prefs::Instance().GetInt(ShownAdKey(), 0) == 1;
}

void TitleState::SetShownAdThisSession(bool value) const {
    eng::Prefs::Instance().SetInt(ShownAdKey(), value ? 1 : 0);
}

void TitleState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    TitleStateConnector* ui = connector();
    auto* model = LoadedModel();
    ui->onStartButtonClicked = [this] { OnStart(); };
    ui->onSeeOtherGamesButtonClicked = [this] { OnSeeOtherGames(); };
    ui->onLeaderboardsButton = [] { Common::GameUI::ShowLeaderboardsUnavailable(); };
    // Without a loaded model the button is hidden, not left in its previous state.
    if (auto* g = ui->seeOtherGamesGO.Get()) g->SetActive(model != nullptr && model->sog->IsSOGEnabled());
    if (auto* music = FindManager<Gameplay::Audio::MusicManager>()) music->Play();
    auto* crosspromo = OptionalManager<Common::Crosspromo::CrosspromoManager>();
    auto* canvases = OptionalManager<Common::Managers::CanvasManager>();
    if (crosspromo != nullptr && canvases != nullptr)
        crosspromo->TryToShowIconAt(canvases->canvas(), this, {1.0f, 0.6f});
    // This looks the model up directly instead of through LoadedModel, so the button does not
    // depend on the settings, only on the leaderboards module being there and enabled.
    if (auto* g = ui->leaderboardsGO.Get()) {
        auto* found = FindManager<ModelManager>();
        g->SetActive(found != nullptr && found->leaderboards != nullptr &&
                     found->leaderboards->LeaderboardsEnabled());
    }
    // The flag is set whether or not an advert appeared, so a session gets one attempt. Returning
    // from the garage to the title does not ask again.
    if (!shownAdThisSession()) {
        TryToShowAd();
        SetShownAdThisSession(true);
    }
}

void TitleState::OnStart() {
    int garage = Gameplay::GlobalData::currentGarage();
    // Garage scenes are named by index, so garage 2 loads "Garage2". ChooseGarageState builds the
    // same names when it switches.
    auto operation = eng::SceneManager::LoadSceneAsync("Garage" + std::to_string(garage));
    // The hub with the job list open on top of it.
    LoadAsync::get()->Load(operation, [] {
        // The states change in the callback given to Load because GarageState searches the loaded
        // scenes for its GarageConfig when it starts; without the scene it would get no camera.
        if (auto* m = FindManager<StateMachineManager>()) {
            m->SetState<GarageState>();
            m->PushState<ChooseJobState>();
        }
    });
}

void TitleState::OnSeeOtherGames() {
    // The click is counted even when no model is loaded and no page opens.
    if (auto* model = LoadedModel()) eng::Device::OpenURL(model->sog->GetSOGURL());
    if (auto* stats = OptionalManager<Common::Managers::StatsManager>()) stats->SeeOtherGamesClicked();
}
