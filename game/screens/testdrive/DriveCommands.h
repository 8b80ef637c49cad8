#pragma once
namespace Gameplay {
// The automation command "drive": the running test drive's odometer, target, speed and the car's
// position (QA scripts hold the pedals with touches and read the progress here).
void RegisterDriveCommands();
}  // namespace Gameplay
