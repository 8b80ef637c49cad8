/*
 * Sets a real-time deadline on entry, then fills the bar toward it each frame and switches to the
 * title screen as soon as ads are reported or the deadline has passed.
 */
#include "game/screens/kit/LoadingState.h"

#include "engine/core/Time.h"
#include "game/ads/HeyzapManagerV2.h"
#include "game/core/OptionalManager.h"
#include "game/screens/frontend/TitleState.h"

void LoadingState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    endTime = eng::Time::realtimeSinceStartupAsDouble() + tooMuchTimeOnAdsDownload;
}

void LoadingState::UpdateState() {
    BaseUIState::UpdateState();
    auto* heyzap = Common::Managers::OptionalManager<Common::Managers::HeyzapManagerV2>();
    const bool adsReady = heyzap != nullptr && heyzap->AreAnyAdsAvaible();
    double now = eng::Time::realtimeSinceStartupAsDouble();
    // The bar shows the share of the wait used up: with 6 s left of 15 it stands at 1 - 6/15 =
    // 0.6.
    if (auto* bar = connector() ? connector()->progressBar.Get() : nullptr)
        bar->SetProgress(static_cast<float>(1.0 - (endTime - now) / tooMuchTimeOnAdsDownload));
    if (now > endTime || adsReady) machine()->SetState<TitleState>();
}
