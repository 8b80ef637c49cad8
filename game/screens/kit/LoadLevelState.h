#pragma once
// The loading screen between scenes: shows for 2.1 s of real time, then runs its action once, in place
// of itself: anything opened over it is closed first.
#include <functional>

#include "game/core/LoadAsync.h"
#include "game/screens/kit/BaseUIState.h"
#include "game/ui/widgets/ProgressBar.h"

class LoadLevelStateStartParameter : public StartParameter {
public:
    std::function<void()> onLoadAction;
};

class LoadLevelStateConnector : public UIConnector {
public:
    eng::Handle<GameUI::ProgressBar> progressBar;
};

class LoadLevelState : public BaseUIState<LoadLevelStateConnector> {
public:
    static constexpr double kShowSeconds = 2.1;

    bool canShowToolAnnouncement() const override { return false; }
    void StartState(StartParameterPtr parameter) override;
    void FinishState() override;
    bool waitingToLoad() const { return waiting; }

protected:
    void OnGUI() override;

private:
    std::shared_ptr<LoadLevelStateStartParameter> startParameter;
    double loadIn = 0;
    bool waiting = false;
};

template <class T>
void LoadAsync::Load() {
    auto parameter = std::make_shared<LoadLevelStateStartParameter>();
    parameter->onLoadAction = [] {
        Common::Managers::Manager::Get<Common::Managers::StateMachineManager>()->SetState<T>();
    };
    Common::Managers::Manager::Get<Common::Managers::StateMachineManager>()->SetState<LoadLevelState>(
        parameter);
}
