#include "game/screens/kit/LoadingState.h"

#include "engine/core/Time.h"
#include "game/screens/frontend/TitleState.h"

void LoadingState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    endTime = eng::Time::realtimeSinceStartupAsDouble() + tooMuchTimeOnAdsDownload;
}

void LoadingState::UpdateState() {
    BaseUIState::UpdateState();
    auto& services = ScreenServices::Get();
    bool adsReady = services.anyAdsAvailable && services.anyAdsAvailable();
    double now = eng::Time::realtimeSinceStartupAsDouble();
    if (auto* bar = connector() ? connector()->progressBar.Get() : nullptr)
        bar->SetProgress(static_cast<float>(1.0 - (endTime - now) / tooMuchTimeOnAdsDownload));
    if (now > endTime || adsReady) machine()->SetState<TitleState>();
}
