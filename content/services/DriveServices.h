#pragma once
namespace content::services {
// Connects the test drive and the hand-repair minigame to the screens they leave through (the
// state machine, the workshop, the popups) and registers their automation command.
void InstallDriveServices();
}  // namespace content::services
