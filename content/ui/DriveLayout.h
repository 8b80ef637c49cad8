#pragma once
// "UI/TestDriveScreen" (pedals, steering wheel, odometer) and "UI/TestDrivePopup" (pay for the
// analysis or earn it with a test drive), "UI/FixPartMinigame" (the rubbing area and its hint), and
// "TestDriveCamera" (the chase camera under the track's sky).
namespace content::ui {
void RegisterDriveLayout();
}  // namespace content::ui
