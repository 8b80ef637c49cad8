#include "game/utils/MiscTime.h"

#include <cstdio>

namespace Misc {

std::string TimeToString(float seconds) {
    // Truncation toward zero, as the timer shows whole seconds that have not fully passed yet.
    long long s = static_cast<long long>(seconds);
    long long minutes = s / 60;
    long long rest = s - 60 * minutes;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, rest);
    return buffer;
}

}  // namespace Misc
