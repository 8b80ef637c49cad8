#pragma once
// The title screen: music, the start button into the player's garage and job list, see-other-games,
// leaderboards and the cross-promotion icon; asks for a title interstitial once per session.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/kit/BaseUIState.h"

class TitleStateConnector : public UIConnector {
public:
    using OnClicked = std::function<void()>;

    eng::Handle<eng::Button> startButton;
    eng::Handle<eng::Button> seeOtherGamesButton;
    eng::Handle<eng::GameObject> seeOtherGamesGO;
    eng::Handle<eng::Button> leaderboardsButton;
    eng::Handle<eng::GameObject> leaderboardsGO;
    eng::Handle<eng::Button> settingsButton;

    OnClicked onStartButtonClicked;
    OnClicked onSeeOtherGamesButtonClicked;
    OnClicked onLeaderboardsButton;
    OnClicked onAdTestsButtonClicked;

protected:
    void Awake() override;
};

class TitleState : public BaseUIState<TitleStateConnector> {
public:
    bool hasBackground() const override { return true; }
    void StartState(StartParameterPtr parameter) override;

    bool shownAdThisSession() const;
    void SetShownAdThisSession(bool value) const;

private:
    void OnStart();
    void OnSeeOtherGames();
};
