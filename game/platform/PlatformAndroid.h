#pragma once
// The Android platform object: each call goes to the method of that name on the application's current
// activity. The Android port installs the activity; without one every call fails and is logged.
#include <string>

#include "game/platform/AppPlatformBase.h"

namespace GameFramework {

// The application's main activity as the bridge sees it (the Android port wraps its Java object).
class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    // Throws when the method does not exist or fails.
    virtual std::string CallMethod(const std::string& method, const Args& args) = 0;

    static AndroidActivity* currentActivity;
};

class PlatformAndroid : public AppPlatformBase {
public:
    int m_AppType = 0;

protected:
    std::string Invoke(const std::string& method, const Args& args) override;
};

}  // namespace GameFramework
