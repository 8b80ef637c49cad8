/*
 * Reads the wall clock, so changing the device's time can make later results smaller.
 */
#include "game/telemetry/Util.h"

#include <chrono>

namespace Common {

std::int32_t Util::now() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<std::int32_t>(seconds.count());
}

}  // namespace Common
