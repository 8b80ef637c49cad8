#include "game/core/LoadLevelState.h"

#include "engine/core/Time.h"

void LoadLevelState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    startParameter = StartParameterAs<LoadLevelStateStartParameter>(parameter);
    waiting = true;
    loadIn = eng::Time::realtimeSinceStartupAsDouble() + kShowSeconds;
}

void LoadLevelState::OnGUI() {
    if (!waiting || eng::Time::realtimeSinceStartupAsDouble() <= loadIn) return;
    waiting = false;
    if (startParameter && startParameter->onLoadAction) startParameter->onLoadAction();
}
