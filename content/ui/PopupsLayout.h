#pragma once
// The generic popup, the watch-ads popup, rate-us, support and the settings popup.
namespace content::ui {
void RegisterPopupsLayout();
}  // namespace content::ui
