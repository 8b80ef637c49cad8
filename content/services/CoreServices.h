#pragma once

namespace content::services {

// Connects the screen bases to the sounds, the music, the player's progress, the deliveries and the
// leaderboards switch; the coins listener refreshes the top bar's counter.
void InstallCoreServices();

}  // namespace content::services
