#pragma once
// The desktop platform object: the same calls as on Android, answered by the desktop itself. Rewarded
// videos and interstitials are the overlays of DesktopAdOverlay (a watched video delivers its request's
// identifier to the receiver, as the native side would); the other services log what they would do.
#include <string>

#include "game/platform/AppPlatformBase.h"

namespace GameFramework {

class PlatformDesktop : public AppPlatformBase {
public:
    bool IsAdShowing() override;

protected:
    std::string Invoke(const std::string& method, const Args& args) override;
};

}  // namespace GameFramework
