#pragma once
#include <functional>

#include "game/screens/workshop/WorkshopExits.h"

namespace content::services {
// The workshop's screen services (the job clock), the screens it opens above itself, the layer its
// car's parts are picked on, and its automation commands.
void InstallWorkshopServices();

// The generic popup and the watch-ads popup above the current screen, as the workshop and the test
// drive open them.
void PushWorkshopPopup(Gameplay::WorkshopPopup popup);
void PushWatchAdsPopup(std::function<void()> doAfterWatchedAd);
}  // namespace content::services
