/*
 * Fills a progress bar over kShowSeconds of real time, then runs the action from the start
 * parameter, if one was given.
 */
#include "game/core/LoadLevelState.h"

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
    // The value grows from 0 to 1: with a quarter of the time left it is 1 - 0.25 = 0.75.
    if (auto* bar = connector() ? connector()->progressBar.Get() : nullptr)
        bar->SetProgress(static_cast<float>(1.0 - (loadIn - now) / kShowSeconds));
    if (now <= loadIn) return;
    // Cleared first, so an action that starts this screen again keeps its new wait.
    waiting = false;
    if (startParameter && startParameter->onLoadAction) startParameter->onLoadAction();
}
