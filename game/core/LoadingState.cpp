/*
 * Sets a real-time deadline on start and asks the state machine for TitleState once ads are
 * reported or the deadline has passed.
 */
#include "game/core/LoadingState.h"

#include "engine/core/Time.h"
#include "game/screens/frontend/TitleState.h"

void LoadingState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    endTime = eng::Time::realtimeSinceStartupAsDouble() + tooMuchTimeOnAdsDownload;
}

void LoadingState::UpdateState() {
    BaseUIState::UpdateState();
    auto& services = ScreenServices::Get();
    // An empty slot counts as no ads, so the screen then waits out its full time.
    bool adsReady = services.anyAdsAvailable && services.anyAdsAvailable();
    if (eng::Time::realtimeSinceStartupAsDouble() > endTime || adsReady) machine()->SetState<TitleState>();
}
