#include "game/screens/frontend/TitleState.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "game/core/LoadAsync.h"
#include "game/core/PlayerSession.h"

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
            auto& services = ScreenServices::Get();
            if (services.pushSettingsPopup) services.pushSettingsPopup();
        });
}

namespace {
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
    auto& services = ScreenServices::Get();
    TitleStateConnector* ui = connector();
    ui->onStartButtonClicked = [this] { OnStart(); };
    ui->onSeeOtherGamesButtonClicked = [this] { OnSeeOtherGames(); };
    ui->onLeaderboardsButton = [] {};
    if (auto* g = ui->seeOtherGamesGO.Get()) g->SetActive(services.isSogEnabled && services.isSogEnabled());
    if (services.playMusic) services.playMusic();
    if (services.showCrosspromoIcon) services.showCrosspromoIcon(this, 1.0f, 0.6f);
    if (auto* g = ui->leaderboardsGO.Get())
        g->SetActive(services.leaderboardsEnabled && services.leaderboardsEnabled());
    if (!shownAdThisSession()) {
        TryToShowAd();
        SetShownAdThisSession(true);
    }
}

void TitleState::OnStart() {
    auto& services = ScreenServices::Get();
    int garage = services.currentGarage ? services.currentGarage() : 0;
    auto operation = eng::SceneManager::LoadSceneAsync("Garage" + std::to_string(garage));
    LoadAsync::get()->Load(operation, [] {
        auto& s = ScreenServices::Get();
        if (s.enterGarageWithJobList) s.enterGarageWithJobList();
    });
}

void TitleState::OnSeeOtherGames() {
    auto& services = ScreenServices::Get();
    if (services.sogUrl) eng::Device::OpenURL(services.sogUrl());
    if (services.reportSeeOtherGamesClicked) services.reportSeeOtherGamesClicked();
}
