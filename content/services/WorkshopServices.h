#pragma once
namespace content::services {
// The workshop's screen services (the job clock), the screens it opens above itself, the layer its
// car's parts are picked on, and its automation commands.
void InstallWorkshopServices();
}  // namespace content::services
