#pragma once
// The shared UI templates ("UI/Background", "UI/BackgroundOverlay", "UI/TopBar") and the loading
// screens' templates, registered as resources.
namespace content::ui {
void RegisterCommonLayouts();
}
