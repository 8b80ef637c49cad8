#pragma once
namespace Gameplay {
// The automation command "drive": the running test drive's odometer, target, speed, the car's position
// and direction, how often it was put back on the road, and the road's nearest point and direction
// (QA scripts hold the pedals and the wheel with touches and read the progress here).
void RegisterDriveCommands();
}  // namespace Gameplay
