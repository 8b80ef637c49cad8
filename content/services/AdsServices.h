#pragma once
// The ad layer's and the cross-promotion's screen-service slots, and the packaged per-game settings.
namespace content::services {

void InstallAdsServices();

}  // namespace content::services
