#pragma once
namespace eng {
class Transform;
}

namespace content::services {
// The screen services of the garage hub, popups, job and end-of-job screens, and the desktop platform
// object of the native bridge.
void InstallHubServices();
// The publisher layer's root object "Game Framework" (entry, ad component, receiver), under the main
// scene's managers so that it is built with them.
void AddGameFramework(eng::Transform* parent);
}  // namespace content::services
