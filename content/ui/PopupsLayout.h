#pragma once
namespace content::ui {
// The generic popup, the watch-ads popup, rate-us, support and the settings popup.
void RegisterPopupsLayout();
}  // namespace content::ui
