#include "game/screens/kit/LoadLevelState.h"

#include "engine/core/Time.h"

void LoadLevelState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    startParameter = StartParameterAs<LoadLevelStateStartParameter>(parameter);
    waiting = true;
    loadIn = eng::Time::realtimeSinceStartupAsDouble() + kShowSeconds;
}

void LoadLevelState::OnGUI() {
    if (!waiting) return;
    double now = eng::Time::realtimeSinceStartupAsDouble();
    if (auto* bar = connector() ? connector()->progressBar.Get() : nullptr)
        bar->SetProgress(static_cast<float>(1.0 - (loadIn - now) / kShowSeconds));
    if (now <= loadIn) return;
    waiting = false;
    if (!startParameter || !startParameter->onLoadAction) return;
    // The action replaces the current screen (SetState); it must be this one, not a screen above it.
    if (machine()->current() != this) machine()->PopStatesUntil<LoadLevelState>();
    startParameter->onLoadAction();
}

void LoadLevelState::FinishState() {
    // A loading screen closed before its time runs no action: there is no loading screen to replace.
    waiting = false;
    BaseUIState::FinishState();
}
