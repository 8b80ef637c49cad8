/*
 * Forwards a method name and its arguments to the installed activity and returns its text; without
 * an activity it throws instead.
 */
#include "game/platform/PlatformAndroid.h"

#include <stdexcept>

namespace GameFramework {

AndroidActivity* AndroidActivity::currentActivity = nullptr;

std::string PlatformAndroid::Invoke(const std::string& method, const Args& args) {
    if (AndroidActivity::currentActivity == nullptr) throw std::runtime_error("no current Android activity");
    return AndroidActivity::currentActivity->CallMethod(method, args);
}

}  // namespace GameFramework
